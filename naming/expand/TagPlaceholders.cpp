#include "naming/expand/TagPlaceholders.h"

#include "core/text/TextSearch.h"
#include "naming/expand/PlaceholderKinds.h"
#include "naming/expand/TextExtraction.h"
#include "naming/rules/RenameEngine.h"
#include "tags/TagRecord.h"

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

Text FillTagTokens(const Text& templateText, const TagRecord& record)
{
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
    const TagRecord none;
    const TagRecord& record =
        call.parts.isFtp
            ? none
            : call.engine
                  .SongTagsOf(call.parts.fsPath, call.parts.extension,
                              {.id3v1First = ParameterIsTrue(p, 2), .complete = ParameterIsTrue(p, 3)})
                  .record;
    const Text value = FillTagTokens(DefinitionItem(p, 1), record);
    TextOptions options;
    options.spaces = static_cast<SpaceTrim>(static_cast<uint8_t>(ParameterNumber(p, 4)));
    options.letterCase = static_cast<LetterCase>(static_cast<uint8_t>(ParameterNumber(p, 5)));
    options.width = static_cast<WidthConversion>(static_cast<uint8_t>(ParameterNumber(p, 6)));
    options.script = static_cast<ScriptConversion>(static_cast<uint8_t>(ParameterNumber(p, 7)));
    return ApplyTextOptions(value, options);
}
