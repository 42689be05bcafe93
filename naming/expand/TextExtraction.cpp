#include "naming/expand/TextExtraction.h"

#include "core/services/Threads.h"
#include "core/text/CharCount.h"
#include "core/text/TextFileSearch.h"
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
    switch (o.cutType) {
        case 1:
            return TextLeftChars(converted, o.count);
        case 2:
            return MidTextByCharacters(converted, o.start, o.count);
        case 3:
            return TextRightChars(converted, o.count);
        default:
            return converted;
    }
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
    if (!regex.Create(r.pattern, r.ignoreCase, r.multiline, r.global)) {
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

Text ExtractTextAtPosition(const Text& text, int positionMode, int64_t start, int64_t count,
                           const TextOptions& options)
{
    Text part;
    if (positionMode == 2)
        part = MidTextByCharacters(text, start, count);
    else if (positionMode == 3)
        part = TextRightChars(text, count);
    else
        part = TextLeftChars(text, count);
    TextOptions conversionsOnly = options;
    conversionsOnly.cutType = 0;
    return Convert(part, conversionsOnly);
}
