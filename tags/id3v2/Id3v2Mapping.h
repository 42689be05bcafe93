#pragma once
// Which frames carry which fields of the record, in the order a written tag lists them.

#include "tags/TagRecord.h"

#include "tags/id3v2/Id3v2Frames.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace tags::id3v2 {

using FieldFrame = TagFieldKey;  // the key is the frame id

inline constexpr std::array<FieldFrame, 12> kFieldFrames = {{
    {"TYER", &TagRecord::year},
    {"TIT2", &TagRecord::title},
    {"TPE1", &TagRecord::artist},
    {"TENC", &TagRecord::encoder},
    {"TCOP", &TagRecord::copyright},
    {"TRCK", &TagRecord::track},
    {"TALB", &TagRecord::album},
    {"TCON", &TagRecord::genre},
    {"TCOM", &TagRecord::composer},
    {"WXXX", &TagRecord::url},
    {"COMM", &TagRecord::comment},
    {"USLT", &TagRecord::lyrics},
}};

// The times of version 2.4 ("2024", "2024-05-01", "2024-05-01T20:00"). The year is read from the
// recording time when a tag has no "TYER", and from the release time (where eyeD3 puts its year)
// when it has neither.
inline constexpr std::string_view kRecordingTimeId = "TDRC";
inline constexpr std::string_view kReleaseTimeId = "TDRL";

// The year of a time: its first four characters when they are digits, else the whole text.
Text YearOfTime(const Text& time);
// The text of a time frame.
Text TimeTextOf(const Frame& frame);
// Whether a tag of these frames has its year from the release time.
bool YearFromReleaseTime(const std::vector<Frame>& frames);

// The field a frame carries: for comments, lyrics and the address only
// frames with an empty description count (others are notes of other programs). Null when `id` is
// not such a frame.
const FieldFrame* FieldFrameOf(const Frame& frame);

// The picture frame the record's picture comes from: the first front cover, else the first
// readable picture.
std::optional<std::size_t> RecordPictureIndex(const std::vector<Frame>& frames);

// Fills the record from a tag's frames; fields without a frame are left as they were.
void FillRecord(const std::vector<Frame>& frames, TagRecord& record);

}  // namespace tags::id3v2
