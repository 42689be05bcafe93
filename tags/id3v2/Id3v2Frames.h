#pragma once
// The frames of an ID3v2 tag. Each version is walked with its own frame layout (2.2: three-letter
// ids and 24-bit sizes; 2.3: plain 32-bit sizes; 2.4: 7-bit-group sizes and per-frame
// unsynchronisation) and every frame comes back in the form version 2.3 gives it, which is the
// version this program writes.

#include "tags/id3v2/Id3v2Header.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tags::id3v2 {

struct Frame {
    std::string id;                 // four characters, the version 2.3 id
    std::uint16_t flags = 0;        // version 2.3 frame flags
    std::string body;               // everything after the frame header, in version 2.3 layout
    std::size_t contentOffset = 0;  // where the frame's data starts after the extra bytes its flags announce
    bool opaque = false;            // compressed or encrypted: carried over, never interpreted

    std::string_view content() const { return std::string_view(body).substr(contentOffset); }
};

// More frames than this make a tag the program does not take apart (a real tag holds a few dozen).
constexpr std::size_t kMaxFrames = 65536;

struct ParsedTag {
    std::vector<Frame> frames;
    bool complete = true;  // false when frames were given up (too many, or not expressible in 2.3)
};

// `data` is the tag after its header, already cut to the bytes the file holds.
ParsedTag ParseFrames(const Header& header, std::string_view data);

// The 10-byte version 2.3 frame header and the body.
std::string SerializeFrame(const Frame& frame);

}  // namespace tags::id3v2
