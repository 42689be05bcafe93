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

// The recording time of version 2.4 ("2024", "2024-05-01", "2024-05-01T20:00"), read as the year
// when a tag has no "TYER".
inline constexpr std::string_view kRecordingTimeId = "TDRC";

// The year of a recording time: its first four characters when they are digits, else the whole text.
Text YearOfRecordingTime(const Text& recordingTime);
// The text of a recording time frame.
Text RecordingTimeOf(const Frame& frame);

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
