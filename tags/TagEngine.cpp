#include "tags/TagEngine.h"

#include "platform/CodePage.h"
#include "tags/id3v2/Id3v2Text.h"
#include "tags/io/TagText.h"
#include "tags/mpeg/MpegFrameHeader.h"

using platform::CodePage;

TagEngine::TagEngine() : genreNames_(std::make_shared<const tags::GenreList>()) {}

TagEngine& TagEngineObject()
{
    static TagEngine engine;
    return engine;
}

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

namespace {

// The bytes before the first NUL unit (or all of them), a last odd byte dropped.
std::string_view UpToNulUnit(std::string_view utf16le)
{
    std::size_t i = 0;
    while (i + 1 < utf16le.size() && !(utf16le[i] == '\0' && utf16le[i + 1] == '\0'))
        i += 2;
    return utf16le.substr(0, i);
}

}  // namespace

std::string TagEngine::Utf8ToUtf16(std::string_view utf8)
{
    utf8 = utf8.substr(0, utf8.find('\0'));
    return platform::ConvertLossy(utf8, CodePage::Utf8, CodePage::Utf16Le) + std::string(2, '\0');
}

std::string TagEngine::Utf16ToUtf8(std::string_view utf16le)
{
    return platform::ConvertLossy(UpToNulUnit(utf16le), CodePage::Utf16Le, CodePage::Utf8);
}

Text TagEngine::DecodeId3Text(std::string_view payload, std::string_view frameId)
{
    return tags::id3v2::DecodeTextPayload(payload, tags::id3v2::KindOfTextFrame(frameId));
}

bool TagEngine::IsFrameSync(const unsigned char header[4])
{
    return tags::mpeg::ParseFrameHeader(header).has_value();
}
