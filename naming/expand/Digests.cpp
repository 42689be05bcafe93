#include "naming/expand/Digests.h"

#include <nettle/md2.h>
#include <nettle/md4.h>
#include <nettle/md5.h>
#include <nettle/sha1.h>
#include <zlib.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

struct StreamingDigest::State {
    int kind = digest_kind::kSha1;
    md2_ctx md2;
    md4_ctx md4;
    md5_ctx md5;
    sha1_ctx sha1;
    uLong crc = 0;
    uint64_t length = 0;
};

StreamingDigest::StreamingDigest(int kind) : state_(std::make_unique<State>())
{
    state_->kind = (kind >= digest_kind::kMd2 && kind <= digest_kind::kMd5) ? kind : digest_kind::kSha1;
    switch (state_->kind) {
        case digest_kind::kMd2:
            md2_init(&state_->md2);
            break;
        case digest_kind::kCrc32:
            state_->crc = crc32_z(0, nullptr, 0);
            break;
        case digest_kind::kMd4:
            md4_init(&state_->md4);
            break;
        case digest_kind::kMd5:
            md5_init(&state_->md5);
            break;
        default:
            sha1_init(&state_->sha1);
            break;
    }
}

StreamingDigest::~StreamingDigest() = default;

void StreamingDigest::Update(std::string_view bytes)
{
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    state_->length += bytes.size();
    switch (state_->kind) {
        case digest_kind::kMd2:
            md2_update(&state_->md2, bytes.size(), data);
            break;
        case digest_kind::kCrc32:
            state_->crc = crc32_z(state_->crc, data, bytes.size());
            break;
        case digest_kind::kMd4:
            md4_update(&state_->md4, bytes.size(), data);
            break;
        case digest_kind::kMd5:
            md5_update(&state_->md5, bytes.size(), data);
            break;
        default:
            sha1_update(&state_->sha1, bytes.size(), data);
            break;
    }
}

Text StreamingDigest::FinishHex()
{
    if (state_->kind == digest_kind::kCrc32) {
        if (state_->length == 0)
            return Text();
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%lX", static_cast<unsigned long>(state_->crc));
        return Text::FromBytes(buffer);
    }
    uint8_t digest[SHA1_DIGEST_SIZE];
    size_t size = 16;
    switch (state_->kind) {
        case digest_kind::kMd2:
            md2_digest(&state_->md2, size, digest);
            break;
        case digest_kind::kMd4:
            md4_digest(&state_->md4, size, digest);
            break;
        case digest_kind::kMd5:
            md5_digest(&state_->md5, size, digest);
            break;
        default:
            size = SHA1_DIGEST_SIZE;
            sha1_digest(&state_->sha1, size, digest);
            break;
    }
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < size; ++i) {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 0x0F];
    }
    return Text::FromBytes(std::move(out));
}

Text DigestHex(std::string_view bytes, int kind)
{
    StreamingDigest digest(kind);
    digest.Update(bytes);
    return digest.FinishHex();
}

Text FileDigestHex(const std::string& fsPath, int kind)
{
    StreamingDigest digest(kind);
    const int fd = ::open(fsPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return digest.FinishHex();
    // A file that fails half-way gives the digest of no bytes, as an unreadable file does.
    std::vector<char> buffer(1 << 20);
    StreamingDigest partial(kind);
    bool failed = false;
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            failed = true;
            break;
        }
        partial.Update(std::string_view(buffer.data(), static_cast<size_t>(got)));
    }
    ::close(fd);
    return failed ? digest.FinishHex() : partial.FinishHex();
}
