#include "naming/expand/TextExtraction.h"

#include "core/services/Threads.h"
#include "core/text/TextFileSearch.h"
#include "naming/convert/CutAndConvert.h"
#include "naming/convert/TextConversions.h"

#include <memory>

namespace {

Text Convert(const Text& text, const TextOptions& o)
{
    TextConversionOptions conversions;
    conversions.spaces = o.spaces;
    conversions.letterCase = o.letterCase;
    conversions.width = o.width;
    conversions.script = o.script;
    return ApplyTextConversions(text, conversions);
}

// Only half-width spaces and the full-width space.
bool OnlySpaces(const Text& line)
{
    static const Text fullWidthSpace = "　"_t;
    const std::string& s = line.bytes();
    for (size_t i = 0; i < s.size();) {
        if (s[i] == ' ') {
            ++i;
        } else if (s.compare(i, fullWidthSpace.size(), fullWidthSpace.bytes()) == 0) {
            i += fullWidthSpace.size();
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

Text ApplyTextOptions(const Text& text, const TextOptions& o)
{
    if (text.empty())
        return text;
    const Text converted = Convert(text, o);
    // Only the character cuts apply here; CutText's marker cuts keep the text as well.
    switch (o.cutType) {
        case CutType::Left:
        case CutType::Middle:
        case CutType::Right:
            return CutText(converted, TextCut{.type = o.cutType, .start = o.start, .count = o.count});
        case CutType::None:
        case CutType::BeforeText:
        case CutType::AfterText:
            return converted;
    }
    return converted;  // a number past the list
}

Text ExtractBetweenMarkers(const Text& text, const Text& head, const Text& tail, bool ignoreCase,
                           const TextOptions& options)
{
    auto file = std::make_unique<LineFile>(text);
    const int64_t headAt = FindTextInFile(file, head, 0, ignoreCase);
    if (headAt < 0)
        return Text();
    const int64_t from = headAt + static_cast<int64_t>(head.size());
    const int64_t tailAt = FindTextInFile(file, tail, from, ignoreCase);
    if (tailAt < 0)
        return Text();
    return ApplyTextOptions(text.substr(static_cast<size_t>(from), static_cast<size_t>(tailAt - from)),
                            options);
}

Text ExtractLineByNumber(const Text& text, int64_t lineNumber, bool skipEmpty, bool spacesAreEmpty,
                         const TextOptions& options)
{
    if (lineNumber < 1)
        lineNumber = 1;
    LineFile file(text);
    Text line;
    for (int64_t n = 1; file.ReadLine(line); ++n) {
        ProcessPendingEvents();
        if (n < lineNumber)
            continue;
        const bool empty = line.empty() || (spacesAreEmpty && OnlySpaces(line));
        if (!empty || !skipEmpty)
            return ApplyTextOptions(line, options);
    }
    return Text();
}

Text ExtractRegexMatch(const Text& text, const RegexExtraction& r, const TextOptions& options,
                       bool* badPattern)
{
    ScriptRegex regex;
    if (!regex.Create(r.pattern,
                      {.ignoreCase = r.ignoreCase, .multiline = r.multiline, .global = r.global})) {
        if (badPattern)
            *badPattern = true;
        return Text();
    }
    const int matches = regex.Execute(text);
    if (matches == 0)
        return Text();
    const int i = r.matchIndex < 1 || r.matchIndex > matches ? 1 : static_cast<int>(r.matchIndex);
    const int subMatches = regex.FirstMatchSubMatchCount();
    const Text value = r.subMatchIndex >= 1 && r.subMatchIndex <= subMatches
                           ? regex.SubMatchText(i, static_cast<int>(r.subMatchIndex))
                           : regex.MatchText(i);
    return ApplyTextOptions(value, options);
}

Text ExtractTextAtPosition(const Text& text, CutType position, int64_t start, int64_t count,
                           const TextOptions& options)
{
    const CutType cutType =
        position == CutType::Middle || position == CutType::Right ? position : CutType::Left;
    const Text part = CutText(text, TextCut{.type = cutType, .start = start, .count = count});
    TextOptions conversionsOnly = options;
    conversionsOnly.cutType = CutType::None;
    return Convert(part, conversionsOnly);
}
