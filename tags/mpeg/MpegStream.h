#pragma once
// Stream properties of an MP3 file from its first frame: the header's values, the duration that
// the file size gives at that bit rate, or the frame count and average bit rate of a Xing, Info or
// VBRI header inside the first frame.
// Bounds: the reader loads kWindowSize bytes after the ID3v2 tag (or the file's head), nothing else.

#include "core/text/Text.h"
#include "tags/mpeg/MpegFrameHeader.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace tags::mpeg {

// The search for the first frame tries this many positions after the ID3v2 tag.
constexpr std::size_t kSearchPositions = 2048;
// Bytes after the tag that hold every position tried, the longest frame and its VBR header.
constexpr std::size_t kWindowSize = 8192;

struct StreamInfo {
    std::optional<FrameHeader> header;
    std::uint64_t frameStart = 0;  // file offset of the first frame
    int bitrateKbps = 0;
    int sampleRate = 0;
    std::int64_t seconds = 0;
};

// `window` holds the file's bytes from `windowStart` (the end of the ID3v2 tag) on; `id3v1Size` is
// 128 when the file ends with an ID3v1 block.
StreamInfo AnalyseStream(std::string_view window, std::uint64_t windowStart, std::uint64_t fileLength,
                         std::uint64_t id3v1Size);

}  // namespace tags::mpeg
