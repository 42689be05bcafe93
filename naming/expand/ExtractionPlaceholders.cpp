// 元素区间, 指定行号, 正则匹配 and 指定位置: a piece of the row's decoded text. The regular
// expression sees at most the first 512000 bytes; the text of 正则匹配 and 指定位置 is taken once
// per pass and shared by the definitions of the root.

#include "naming/expand/PlaceholderKinds.h"
#include "naming/expand/TextExtraction.h"

namespace {

// The seven text options stored from parameter `first` on.
TextOptions OptionsFrom(const PlaceholderDefinition& p, size_t first)
{
    TextOptions o;
    o.spaces = static_cast<SpaceTrim>(static_cast<int>(ParameterNumber(p, first)));
    o.letterCase = static_cast<LetterCase>(static_cast<int>(ParameterNumber(p, first + 1)));
    o.width = static_cast<WidthConversion>(static_cast<int>(ParameterNumber(p, first + 2)));
    o.script = static_cast<ScriptConversion>(static_cast<int>(ParameterNumber(p, first + 3)));
    o.cutType = static_cast<CutType>(static_cast<int>(ParameterNumber(p, first + 4)));
    o.start = ParameterNumber(p, first + 5);
    o.count = ParameterNumber(p, first + 6);
    return o;
}

const Text& PassText(ExpansionCall& call, int64_t limit)
{
    if (!call.pass.text)
        call.pass.text = call.OpenOrReadFile(true, limit);
    return *call.pass.text;
}

}  // namespace

std::optional<Text> EvaluateExtraction(ExpansionCall& call, const StoredDefinition&)
{
    const PlaceholderDefinition& p = call.items;
    switch (call.kind) {
        case pass_kind::kBetweenMarkers:
            return ExtractBetweenMarkers(call.OpenOrReadFile(true), DefinitionItem(p, 1),
                                         DefinitionItem(p, 2), ParameterIsTrue(p, 3), OptionsFrom(p, 4));
        case pass_kind::kLineNumber:
            return ExtractLineByNumber(call.OpenOrReadFile(true), ParameterNumber(p, 1),
                                       ParameterIsTrue(p, 2), ParameterIsTrue(p, 3), OptionsFrom(p, 4));
        case pass_kind::kRegexMatch: {
            RegexExtraction regex;
            regex.pattern = DefinitionItem(p, 1);
            regex.ignoreCase = ParameterIsTrue(p, 2);
            regex.multiline = ParameterIsTrue(p, 3);
            regex.global = ParameterIsTrue(p, 4);
            regex.matchIndex = ParameterNumber(p, 5);
            regex.subMatchIndex = ParameterNumber(p, 6);
            return ExtractRegexMatch(PassText(call, kRegexTextLimit), regex, OptionsFrom(p, 7));
        }
        default: {
            TextOptions options;
            options.spaces = static_cast<SpaceTrim>(static_cast<int>(ParameterNumber(p, 4)));
            options.letterCase = static_cast<LetterCase>(static_cast<int>(ParameterNumber(p, 5)));
            options.width = static_cast<WidthConversion>(static_cast<int>(ParameterNumber(p, 6)));
            options.script = static_cast<ScriptConversion>(static_cast<int>(ParameterNumber(p, 7)));
            return ExtractTextAtPosition(PassText(call, 0),
                                         static_cast<CutType>(static_cast<int>(ParameterNumber(p, 1))),
                                         ParameterNumber(p, 2), ParameterNumber(p, 3), options);
        }
    }
}
