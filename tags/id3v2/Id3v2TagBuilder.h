#pragma once
// Builds the version 2.3 tag that a write puts at the start of a file.

#include "tags/TagRecord.h"
#include "tags/id3v2/Id3v2Frames.h"

#include <optional>
#include <string>
#include <vector>

namespace tags::id3v2 {

constexpr std::size_t kWritePadding = 50;

// The new tag: one frame per non-empty field in the mapping's order, the picture when the record
// sets a new one, then every old frame the record does not set (pictures included) in its old
// order, then the padding. Nothing when the tag would be too large to state its size.
std::optional<std::string> BuildTag(const TagRecord& record, const std::vector<Frame>& oldFrames);

}  // namespace tags::id3v2
