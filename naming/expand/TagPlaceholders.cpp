#include "naming/expand/TagPlaceholders.h"

#include "core/text/TextSearch.h"
#include "naming/expand/PlaceholderKinds.h"
#include "naming/expand/TextExtraction.h"
#include "tags/TagEngine.h"

#include <array>
#include <optional>

namespace {

// The tokens and the record field each takes (TagRecord::TextFieldAt); the picture has none.
struct TagToken {
    Text token;
    int field;
};

const std::array<TagToken, 21>& TagTokens()
{
    static const std::array<TagToken, 21> tokens = [] {
        static const char* const names[] = {"歌手", "歌名", "专辑", "作曲", "版权", "备注", "音轨",
                                            "编码", "流派", "歌词", "年代", "网址", "版本", "MPEG",
                                            "码率", "频率", "声道", "时长", "描述", "演奏", "轨道"};
        std::array<TagToken, 21> out;
        for (int k = 0; k < 21; ++k)
            out[static_cast<size_t>(k)] = {Text("<") + Text::FromUtf8(names[k]) + Text(">"),
                                           k < 18 ? k + 1 : k + 2};
        return out;
    }();
    return tokens;
}

void CompleteFrom(TagRecord& record, const TagRecord& other)
{
    for (Text TagRecord::*field : {&TagRecord::title, &TagRecord::artist, &TagRecord::album, &TagRecord::year,
                                   &TagRecord::comment, &TagRecord::track, &TagRecord::genre})
        if ((record.*field).empty())
            record.*field = other.*field;
}

}  // namespace

bool HasSongTagTokens(const Text& templateText)
{
    for (const TagToken& t : TagTokens()) {
        const bool streamProperty = t.field >= 14 && t.field <= 18;
        if (!streamProperty && templateText.find(t.token) != Text::npos)
            return true;
    }
    return false;
}

Text ExpandTagPlaceholders(const Text& templateText, bool id3v1First, bool complete,
                           const std::string& fsPath, const Text& extension, bool* foundTags)
{
    const TagEngine& engine = TagEngineObject();
    TagRecord record;
    bool found = false;
    if (extension == Text("mp3")) {
        TagRecord other;
        // The stream properties are not tags; with ID3v2 first one opening of the file reads both.
        if (id3v1First) {
            found = engine.ReadId3v1(fsPath, record);
            engine.ReadMpegInfo(fsPath, record);
        } else {
            found = engine.ReadId3v2AndMpegInfo(fsPath, record);
        }
        if (complete) {
            found |= id3v1First ? engine.ReadId3v2(fsPath, other) : engine.ReadId3v1(fsPath, other);
            CompleteFrom(record, other);
        }
    } else if (extension == Text("wma")) {
        found = engine.ReadWma(fsPath, record);
    } else if (extension == Text("ape")) {
        found = engine.ReadApe(fsPath, record);
    } else if (extension == Text("ogg")) {
        found = engine.ReadOgg(fsPath, record);
    } else if (extension == Text("flac")) {
        found = engine.ReadFlac(fsPath, record);
    }
    if (foundTags)
        *foundTags = found;
    Text out = templateText;
    for (const TagToken& t : TagTokens()) {
        const Text* value = record.TextFieldAt(t.field);
        out = ReplaceText(out, t.token, value ? *value : Text());
    }
    return out;
}

std::optional<Text> EvaluateTrackTags(ExpansionCall& call, const StoredDefinition&)
{
    const PlaceholderDefinition& p = call.items;
    // An FTP file is never opened: its tokens read as empty.
    const Text value =
        ExpandTagPlaceholders(DefinitionItem(p, 1), ParameterIsTrue(p, 2), ParameterIsTrue(p, 3),
                              call.parts.fsPath, call.parts.isFtp ? Text() : call.parts.extension);
    TextOptions options;
    options.spaces = static_cast<uint8_t>(ParameterNumber(p, 4));
    options.letterCase = static_cast<uint8_t>(ParameterNumber(p, 5));
    options.width = static_cast<uint8_t>(ParameterNumber(p, 6));
    options.script = static_cast<uint8_t>(ParameterNumber(p, 7));
    return ApplyTextOptions(value, options);
}
