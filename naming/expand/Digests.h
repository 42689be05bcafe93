#pragma once
// The digests of the digest placeholders: SHA-1, MD2, MD4 and MD5 as lower-case hexadecimal,
// CRC-32 as upper-case hexadecimal without leading zeros (empty for no input at all).
//
// The kinds are numbered as below; any other value is SHA-1.

#include "core/text/Text.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace digest_kind {
constexpr int kSha1 = 1;
constexpr int kMd2 = 2;
constexpr int kCrc32 = 3;
constexpr int kMd4 = 4;
constexpr int kMd5 = 5;
}  // namespace digest_kind

class StreamingDigest {
public:
    explicit StreamingDigest(int kind);
    ~StreamingDigest();
    StreamingDigest(const StreamingDigest&) = delete;
    StreamingDigest& operator=(const StreamingDigest&) = delete;

    void Update(std::string_view bytes);
    // The text form; the digest cannot be updated afterwards.
    Text FinishHex();

private:
    struct State;
    std::unique_ptr<State> state_;
};

Text DigestHex(std::string_view bytes, int kind);

// The digest of a file's bytes, read in chunks of 1 MiB so that a file of any size is never
// held in memory. A file that cannot be opened or read gives the digest of no bytes.
Text FileDigestHex(const std::string& fsPath, int kind);
