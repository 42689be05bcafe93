#include "tags/id3v2/Id3v2Mapping.h"

#include "tags/id3v2/Id3v2Picture.h"
#include "tags/id3v2/Id3v2Text.h"

#include <algorithm>

namespace tags::id3v2 {

const FieldFrame* FieldFrameOf(const Frame& frame)
{
    if (frame.opaque)
        return nullptr;
    for (const FieldFrame& entry : kFieldFrames) {
        if (entry.key != frame.id)
            continue;
        const TextFrameKind kind = KindOfTextFrame(frame.id);
        if (kind != TextFrameKind::Plain) {
            auto description = DescriptionOf(frame.content(), kind);
            if (!description || !description->empty())
                return nullptr;
        }
        return &entry;
    }
    return nullptr;
}

std::optional<std::size_t> RecordPictureIndex(const std::vector<Frame>& frames)
{
    std::optional<std::size_t> first;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (frames[i].id != "APIC" || frames[i].opaque)
            continue;
        auto picture = ParseApic(frames[i].content());
        if (!picture)
            continue;
        if (picture->pictureType == kFrontCover)
            return i;
        if (!first)
            first = i;
    }
    return first;
}

Text YearOfTime(const Text& time)
{
    const std::string_view text = time.view();
    const bool yearFirst = text.size() >= 4 && std::all_of(text.begin(), text.begin() + 4,
                                                           [](char c) { return c >= '0' && c <= '9'; });
    return yearFirst ? time.substr(0, 4) : time;
}

Text TimeTextOf(const Frame& frame)
{
    return DecodeTextPayload(frame.content(), TextFrameKind::Plain);
}

bool YearFromReleaseTime(const std::vector<Frame>& frames)
{
    bool release = false;
    for (const Frame& frame : frames) {
        if (frame.opaque)
            continue;
        if (frame.id == kRecordingTimeId)
            return false;
        if (const FieldFrame* entry = FieldFrameOf(frame); entry && entry->field == &TagRecord::year)
            return false;
        release = release || frame.id == kReleaseTimeId;
    }
    return release;
}

void FillRecord(const std::vector<Frame>& frames, TagRecord& record)
{
    bool sawYear = false;
    const Frame* recordingTime = nullptr;
    const Frame* releaseTime = nullptr;
    for (const Frame& frame : frames) {
        if (const FieldFrame* entry = FieldFrameOf(frame)) {
            record.*(entry->field) = DecodeTextPayload(frame.content(), KindOfTextFrame(frame.id));
            sawYear = sawYear || entry->field == &TagRecord::year;
        } else if (frame.id == kRecordingTimeId && !frame.opaque) {
            recordingTime = &frame;
        } else if (frame.id == kReleaseTimeId && !frame.opaque) {
            releaseTime = &frame;
        }
    }
    if (const Frame* time = recordingTime ? recordingTime : releaseTime; !sawYear && time)
        record.year = YearOfTime(TimeTextOf(*time));
    if (auto index = RecordPictureIndex(frames)) {
        const std::string_view data = ParseApic(frames[*index].content())->data;
        record.picture = QByteArray(data.data(), static_cast<qsizetype>(data.size()));
    }
}

}  // namespace tags::id3v2
