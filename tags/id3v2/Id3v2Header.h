#pragma once
// The 10-byte header of an ID3v2 tag at the start of a file, and the byte-level transforms that
// every version shares (sizes of 7-bit groups, unsynchronisation).
//
// Bounds: a tag is at most kMaxTagSize bytes after its header (the format's 28 bits), and never
// more than the file holds; a frame never reaches past its tag, and a tag of more than
// kMaxFrames frames (Id3v2Frames.h) is not taken apart.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tags::id3v2 {

struct Header {
    int major = 0;  // 2, 3 or 4 for the versions this program reads
    std::uint8_t flags = 0;
    std::uint32_t size = 0;  // bytes after the header, footer excluded

    bool unsynchronised() const { return flags & 0x80; }
    // Version 2.2 uses this bit for compression, which no reader ever implemented.
    bool compressedV22() const { return major == 2 && (flags & 0x40); }
    bool extendedHeader() const { return major >= 3 && (flags & 0x40); }
    bool footer() const { return major >= 4 && (flags & 0x10); }
    bool knownVersion() const { return major >= 2 && major <= 4; }
    // The bytes the whole tag takes at the start of the file.
    std::uint64_t totalSize() const { return 10ull + size + (footer() ? 10 : 0); }
};

constexpr std::size_t kHeaderSize = 10;
constexpr std::uint32_t kMaxTagSize = (1u << 28) - 1;  // what four 7-bit groups can state

// The header at the start of `bytes`, or nothing when they do not start with "ID3".
std::optional<Header> ParseHeader(std::string_view bytes);

std::uint32_t FromSynchsafe(std::uint32_t raw);
std::string ToSynchsafe(std::uint32_t value);  // four bytes

// Undoes unsynchronisation: every 00 that follows an FF is dropped.
std::string RemoveUnsync(std::string_view bytes);

}  // namespace tags::id3v2
