#include "tools/regex/RegexPieces.h"

#include "core/text/TextSearch.h"
#include "core/text/TextSplit.h"

#include <string>

EngineRegexFlags RegexRunOptions::Flags() const
{
    EngineRegexFlags flags;
    flags.ignoreCase = ignoreCase;
    flags.multiline = multiline;
    flags.replaceAll = replaceAll;
    flags.singleLine = singleLine;
    flags.extended = extended;
    return flags;
}

Text PatternSeparator()
{
    return Text("<#zk#>");
}

std::vector<Text> SplitPatterns(const Text& box)
{
    return SplitText(box, PatternSeparator());
}

void StripTrailingBars(Text& pattern)
{
    while (!pattern.empty() && pattern.bytes().back() == '|')
        pattern.bytes().pop_back();
}

Text FixLineEnds(const Text& text)
{
    // Compiled once per thread: Replace keeps the last run's limit flag.
    static thread_local const EngineRegex lineEnds = [] {
        EngineRegex regex;
        regex.Compile(Text("\\r(?!\\n)|(?<!\\r)\\n"), EngineRegexFlags{false, false, false});
        return regex;
    }();
    return lineEnds.Replace(text, Text("\r\n"), -1);
}

Text PrepareSample(const Text& text, const RegexRunOptions& options)
{
    return options.fixLineEnds ? FixLineEnds(text) : text;
}

Text NumberTokenFormat(const Text& format)
{
    return ReplaceText(format, Text("##"), Text("#-1"));
}

namespace {

Text Token(long number)
{
    return Text("#") + Text::FromBytes(std::to_string(number));
}

void ReplaceToken(Text& line, long number, const Text& value)
{
    const Text token = Token(number);
    if (line.find(token) != Text::npos)
        line = ReplaceText(line, token, value);
}

}  // namespace

Text FormatMatchLine(const Text& format, const Text& number, const Text& match,
                     const std::vector<Text>& groups)
{
    Text line = format;
    for (size_t g = groups.size(); g >= 1; --g)
        ReplaceToken(line, static_cast<long>(g), groups[g - 1]);
    ReplaceToken(line, 0, match);
    ReplaceToken(line, -1, number);
    return line;
}
