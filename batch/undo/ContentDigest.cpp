#include "batch/undo/ContentDigest.h"

#include <fcntl.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <vector>

namespace {

constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;
constexpr std::uint64_t kPrime3 = 0x165667B19E3779F9ull;
constexpr std::uint64_t kPrime4 = 0x85EBCA77C2B2AE63ull;
constexpr std::uint64_t kPrime5 = 0x27D4EB2F165667C5ull;

inline std::uint64_t RotateLeft(std::uint64_t x, int r)
{
    return (x << r) | (x >> (64 - r));
}

inline std::uint64_t Read64(const unsigned char* p)
{
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    if constexpr (std::endian::native == std::endian::big)
        v = __builtin_bswap64(v);
    return v;
}

inline std::uint32_t Read32(const unsigned char* p)
{
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    if constexpr (std::endian::native == std::endian::big)
        v = __builtin_bswap32(v);
    return v;
}

inline std::uint64_t Round(std::uint64_t lane, std::uint64_t input)
{
    lane += input * kPrime2;
    return RotateLeft(lane, 31) * kPrime1;
}

inline std::uint64_t MergeRound(std::uint64_t hash, std::uint64_t lane)
{
    hash ^= Round(0, lane);
    return hash * kPrime1 + kPrime4;
}

}  // namespace

void ContentDigest::StartLanes()
{
    lanes_[0] = kPrime1 + kPrime2;
    lanes_[1] = kPrime2;
    lanes_[2] = 0;
    lanes_[3] = 0 - kPrime1;
    lanesStarted_ = true;
}

void ContentDigest::Stripe(const unsigned char* p)
{
    lanes_[0] = Round(lanes_[0], Read64(p));
    lanes_[1] = Round(lanes_[1], Read64(p + 8));
    lanes_[2] = Round(lanes_[2], Read64(p + 16));
    lanes_[3] = Round(lanes_[3], Read64(p + 24));
}

void ContentDigest::Add(std::string_view bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t n = bytes.size();
    total_ += n;
    if (pendingSize_ + n < 32) {
        std::memcpy(pending_ + pendingSize_, p, n);
        pendingSize_ += n;
        return;
    }
    if (!lanesStarted_)
        StartLanes();
    if (pendingSize_ > 0) {
        const std::size_t fill = 32 - pendingSize_;
        std::memcpy(pending_ + pendingSize_, p, fill);
        Stripe(pending_);
        p += fill;
        n -= fill;
        pendingSize_ = 0;
    }
    // Four lanes in local variables: the compiler keeps them in registers across the stripes.
    std::uint64_t v1 = lanes_[0], v2 = lanes_[1], v3 = lanes_[2], v4 = lanes_[3];
    for (; n >= 32; p += 32, n -= 32) {
        v1 = Round(v1, Read64(p));
        v2 = Round(v2, Read64(p + 8));
        v3 = Round(v3, Read64(p + 16));
        v4 = Round(v4, Read64(p + 24));
    }
    lanes_[0] = v1;
    lanes_[1] = v2;
    lanes_[2] = v3;
    lanes_[3] = v4;
    std::memcpy(pending_, p, n);
    pendingSize_ = n;
}

std::uint64_t ContentDigest::Value() const
{
    std::uint64_t hash;
    if (lanesStarted_) {
        hash = RotateLeft(lanes_[0], 1) + RotateLeft(lanes_[1], 7) + RotateLeft(lanes_[2], 12) +
               RotateLeft(lanes_[3], 18);
        for (const std::uint64_t lane : lanes_)
            hash = MergeRound(hash, lane);
    } else {
        hash = kPrime5;
    }
    hash += total_;
    const unsigned char* p = pending_;
    std::size_t n = pendingSize_;
    for (; n >= 8; p += 8, n -= 8)
        hash = RotateLeft(hash ^ Round(0, Read64(p)), 27) * kPrime1 + kPrime4;
    if (n >= 4) {
        hash = RotateLeft(hash ^ (static_cast<std::uint64_t>(Read32(p)) * kPrime1), 23) * kPrime2 + kPrime3;
        p += 4;
        n -= 4;
    }
    for (; n > 0; ++p, --n)
        hash = RotateLeft(hash ^ (*p * kPrime5), 11) * kPrime1;
    hash ^= hash >> 33;
    hash *= kPrime2;
    hash ^= hash >> 29;
    hash *= kPrime3;
    hash ^= hash >> 32;
    return hash;
}

std::uint64_t DigestOfBytes(std::string_view bytes)
{
    ContentDigest digest;
    digest.Add(bytes);
    return digest.Value();
}

std::optional<std::uint64_t> DigestOfFile(const std::string& fsPath, std::uint64_t size, bool followLink)
{
    const int fd = ::open(fsPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | (followLink ? 0 : O_NOFOLLOW));
    if (fd < 0)
        return std::nullopt;
    ContentDigest digest;
    std::vector<char> buffer(256 * 1024);
    std::uint64_t total = 0;
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ok = false;
        if (n <= 0)
            break;
        total += static_cast<std::uint64_t>(n);
        digest.Add(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
    }
    ::close(fd);
    if (!ok || total != size)
        return std::nullopt;
    return digest.Value();
}
