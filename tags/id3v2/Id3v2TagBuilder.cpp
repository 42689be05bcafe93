#include "tags/id3v2/Id3v2TagBuilder.h"

#include "tags/id3v2/Id3v2Header.h"
#include "tags/id3v2/Id3v2Mapping.h"
#include "tags/id3v2/Id3v2Picture.h"
#include "tags/id3v2/Id3v2Text.h"

namespace tags::id3v2 {

namespace {

// A picture counts as set only when it differs from the one the file already shows, so writing
// back a record that was read leaves the old picture frame exactly as it was.
bool RecordSetsPicture(const TagRecord& record, const std::vector<Frame>& oldFrames,
                       std::optional<std::size_t> oldIndex)
{
    if (record.picture.isEmpty())
        return false;
    if (!oldIndex)
        return true;
    const std::string_view old = ParseApic(oldFrames[*oldIndex].content())->data;
    return old !=
           std::string_view(record.picture.constData(), static_cast<std::size_t>(record.picture.size()));
}

bool IsReplacedPlainFrame(const Frame& frame, const TagRecord& record, bool yearFromReleaseTime)
{
    if (frame.opaque)
        return false;
    if (frame.id == kRecordingTimeId) {
        // The year goes into "TYER". A recording time that says more than the year (month, day,
        // time) stays while its year is the one written: those would be lost otherwise.
        const Text time = TimeTextOf(frame);
        const Text year = YearOfTime(time);
        return year == time || year != record.year;
    }
    if (frame.id == kReleaseTimeId) {
        // A release time stays, unless the year was read from it and is now another: it would
        // contradict the year written.
        return yearFromReleaseTime && YearOfTime(TimeTextOf(frame)) != record.year;
    }
    return FieldFrameOf(frame) != nullptr;
}

Frame CarriedFrame(const Frame& old)
{
    if (old.opaque)
        return old;
    Frame frame = old;
    frame.body = old.body.substr(0, old.contentOffset) + ReencodeForV23(old.id, old.content());
    return frame;
}

}  // namespace

std::optional<std::string> BuildTag(const TagRecord& record, const std::vector<Frame>& oldFrames)
{
    std::string frames;
    for (const FieldFrame& entry : kFieldFrames) {
        const Text& text = record.*(entry.field);
        if (text.empty())
            continue;
        Frame frame;
        frame.id = std::string(entry.key);
        frame.body = EncodeTextPayload(text, KindOfTextFrame(entry.key));
        frames += SerializeFrame(frame);
    }

    const auto oldPicture = RecordPictureIndex(oldFrames);
    const bool setsPicture = !record.removesPictures && RecordSetsPicture(record, oldFrames, oldPicture);
    if (setsPicture) {
        Frame frame;
        frame.id = "APIC";
        frame.body = BuildApicPayload(record.picture);
        frames += SerializeFrame(frame);
    }

    const bool yearFromReleaseTime = YearFromReleaseTime(oldFrames);
    for (std::size_t i = 0; i < oldFrames.size(); ++i) {
        const Frame& old = oldFrames[i];
        if (IsReplacedPlainFrame(old, record, yearFromReleaseTime) ||
            (record.removesPictures && old.id == "APIC"))
            continue;
        if (setsPicture && old.id == "APIC" && !old.opaque) {
            // The new front cover replaces the shown picture and any other front cover.
            auto picture = ParseApic(old.content());
            if (i == oldPicture || (picture && picture->pictureType == kFrontCover))
                continue;
        }
        frames += SerializeFrame(CarriedFrame(old));
    }

    frames.append(kWritePadding, '\0');
    if (frames.size() > kMaxTagSize)
        return std::nullopt;
    std::string tag("ID3\x03\x00\x00", 6);
    tag += ToSynchsafe(static_cast<std::uint32_t>(frames.size()));
    return tag + frames;
}

}  // namespace tags::id3v2
