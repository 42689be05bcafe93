#pragma once
// The metadata blocks of a FLAC file: the marker "fLaC", then blocks of a 4-byte header (last-block
// flag and type, 24-bit big-endian length) and their data, then the audio frames.

#include "tags/io/BoundedReader.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tags::flac {

inline constexpr std::string_view kMarker = "fLaC";
inline constexpr std::size_t kBlockHeaderSize = 4;
inline constexpr std::uint32_t kMaxBlockLength = (1u << 24) - 1;

enum BlockType : std::uint8_t { kStreamInfo = 0, kPadding = 1, kVorbisComment = 4, kPicture = 6 };

struct Block {
    std::uint8_t type = 0;
    bool last = false;
    std::uint64_t dataOffset = 0;  // where the data starts in the file
    std::uint32_t length = 0;      // as declared
    std::string data;              // loaded for the types asked for; cut short where the file ends
};

struct WalkEnd {
    bool marker = false;  // the file starts with "fLaC"; nothing else was read when not
    // True when the walk ended at a block with the last-block flag whose data lies inside the file.
    bool complete = false;
    std::uint64_t end = 0;  // where the audio frames start, when complete
};

// Checks the marker and walks the blocks after it until the flagged last block or the end of the
// file, and hands each to `visit`, with its data when `load` says so for its type. The walk stops
// early when `visit` returns false, and before a block whose stated length runs past the file's
// end (that block is not visited). A block's data is at most kMaxBlockLength (16 MiB) by the
// format, and never more than the file holds.
WalkEnd WalkMetadata(const BoundedFile& file, const std::function<bool(std::uint8_t type)>& load,
                     const std::function<bool(Block&&)>& visit);

// A block's 4-byte header.
std::string BlockHeader(std::uint8_t type, bool last, std::uint32_t length);

}  // namespace tags::flac
