#include "tags/TagEngine.h"

#include "tags/id3v2/Id3v2Text.h"
#include "tags/io/TagText.h"
#include "tags/mpeg/MpegFrameHeader.h"

TagEngine::TagEngine() : genreNames_(std::make_shared<const tags::GenreList>()) {}

void TagEngine::LoadGenreNames(int language)
{
    genreNames_.store(tags::GenreListOf(language));
}

tags::GenreList TagEngine::GenreNameList(int language)
{
    return *tags::GenreListOf(language);
}

std::shared_ptr<const tags::GenreList> TagEngine::genreNames() const
{
    return genreNames_.load();
}

void TagEngine::ClearRecord(TagRecord& record)
{
    Text trackIndex = std::move(record.trackIndex);
    record = TagRecord();
    record.trackIndex = std::move(trackIndex);
}

void TagEngine::TrimRecord(TagRecord& record)
{
    for (int position = 1; position <= TagRecord::kFieldCount; ++position) {
        Text* field = record.TextFieldAt(position);
        if (field && field != &record.trackIndex)
            *field = tags::TrimBlanks(*field);
    }
}

Text TagEngine::DecodeId3Text(std::string_view payload, std::string_view frameId)
{
    return tags::id3v2::DecodeTextPayload(payload, tags::id3v2::KindOfTextFrame(frameId));
}

bool TagEngine::IsFrameSync(const unsigned char header[4])
{
    return tags::mpeg::ParseFrameHeader(header).has_value();
}
