#include "platform/RememberedGb18030.h"

#include <atomic>
#include <cstdint>

namespace platform {

namespace {

// The GB18030 bytes of each code point, big-endian in one number, 0 while unknown: a two-byte
// character's lead byte is at least 0x81, so it is at most 0xFFFF and a four-byte one above.
// Threads may store the same value at once; any value read is whole and right.
std::atomic<std::uint32_t> gRemembered[0x10000];

// A two- or three-byte UTF-8 sequence at `i` as its code point, with its length; length 0 for
// ASCII, a four-byte sequence or anything iconv would refuse (overlong forms, surrogates,
// missing or stray continuation bytes).
struct Decoded {
    std::uint32_t codePoint = 0;
    std::size_t length = 0;
};

Decoded DecodeBmpAt(std::string_view utf8, std::size_t i)
{
    const auto byte = [&](std::size_t k) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(utf8[k]));
    };
    const auto continuation = [&](std::size_t k) { return k < utf8.size() && (byte(k) & 0xC0) == 0x80; };
    const std::uint32_t lead = byte(i);
    if (lead >= 0xC2 && lead <= 0xDF && continuation(i + 1))
        return {(lead & 0x1F) << 6 | (byte(i + 1) & 0x3F), 2};
    if (lead >= 0xE0 && lead <= 0xEF && continuation(i + 1) && continuation(i + 2)) {
        const std::uint32_t codePoint =
            (lead & 0x0F) << 12 | (byte(i + 1) & 0x3F) << 6 | (byte(i + 2) & 0x3F);
        if (codePoint >= 0x800 && (codePoint < 0xD800 || codePoint > 0xDFFF))
            return {codePoint, 3};
    }
    return {};
}

}  // namespace

bool AppendRememberedGb18030(std::string_view utf8, std::string& out)
{
    const std::size_t oldSize = out.size();
    out.reserve(oldSize + utf8.size() + utf8.size() / 3);
    for (std::size_t i = 0; i < utf8.size();) {
        if (static_cast<unsigned char>(utf8[i]) < 0x80) {
            out += utf8[i++];
            continue;
        }
        const Decoded decoded = DecodeBmpAt(utf8, i);
        const std::uint32_t bytes =
            decoded.length == 0 ? 0 : gRemembered[decoded.codePoint].load(std::memory_order_relaxed);
        if (bytes == 0) {
            out.resize(oldSize);
            return false;
        }
        if (bytes > 0xFFFF) {
            out += static_cast<char>(bytes >> 24);
            out += static_cast<char>(bytes >> 16);
        }
        out += static_cast<char>(bytes >> 8);
        out += static_cast<char>(bytes);
        i += decoded.length;
    }
    return true;
}

void RememberGb18030(std::string_view utf8, std::string_view gb18030)
{
    const auto gbByte = [&](std::size_t k) { return static_cast<unsigned char>(gb18030[k]); };
    std::size_t j = 0;
    // Stops at the first character it cannot pair up (a four-byte UTF-8 sequence, say).
    for (std::size_t i = 0; i < utf8.size() && j < gb18030.size();) {
        if (static_cast<unsigned char>(utf8[i]) < 0x80) {
            if (gb18030[j] != utf8[i])
                return;
            ++i;
            ++j;
            continue;
        }
        const Decoded decoded = DecodeBmpAt(utf8, i);
        if (decoded.length == 0 || gbByte(j) < 0x81 || gbByte(j) > 0xFE || j + 1 >= gb18030.size())
            return;
        // The second byte of a four-byte character is a digit, that of a two-byte one never.
        const bool fourBytes = gbByte(j + 1) >= 0x30 && gbByte(j + 1) <= 0x39;
        const std::size_t length = fourBytes ? 4 : 2;
        if (j + length > gb18030.size())
            return;
        std::uint32_t bytes = 0;
        for (std::size_t k = 0; k < length; ++k)
            bytes = bytes << 8 | gbByte(j + k);
        gRemembered[decoded.codePoint].store(bytes, std::memory_order_relaxed);
        i += decoded.length;
        j += length;
    }
}

}  // namespace platform
