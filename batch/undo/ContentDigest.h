#pragma once
// A 64-bit digest of a file's whole content (the XXH64 function, seed 0): what a run left in a
// file it rewrote, so that undo can tell the same bytes under a new time or inode from new bytes.
// It reads eight bytes at a time in four independent lanes, so hashing keeps pace with reading the
// file from the page cache.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class ContentDigest {
public:
    void Add(std::string_view bytes);
    std::uint64_t Value() const;

private:
    std::uint64_t lanes_[4];
    bool lanesStarted_ = false;
    std::uint64_t total_ = 0;
    unsigned char pending_[32];
    std::size_t pendingSize_ = 0;

    void StartLanes();
    void Stripe(const unsigned char* p);
};

std::uint64_t DigestOfBytes(std::string_view bytes);

// The digest of the regular file at `fsPath` (a final link followed only when `followLink`);
// nothing when it cannot be read whole or its size is not `size`.
std::optional<std::uint64_t> DigestOfFile(const std::string& fsPath, std::uint64_t size,
                                          bool followLink = false);
