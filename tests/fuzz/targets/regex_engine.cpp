// Patterns of the regular-expression assistant's engine: named groups, its flags, the resumable
// search and the replacement syntax ($1, ${name}, $&, $`, $').
//
// Input: flags byte, then pattern, NUL, subject, NUL, replacement.
#include "FuzzKit.h"
#include "core/regex/EngineRegex.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Prepare();
    if (size == 0)
        return 0;
    const std::string_view nul("\0", 1);
    const auto [pattern, rest] = fuzz::SplitAt(fuzz::Bytes(data + 1, size - 1), nul);
    const auto [subject, replacement] = fuzz::SplitAt(rest, nul);
    EngineRegexFlags flags;
    flags.ignoreCase = data[0] & 1;
    flags.multiline = data[0] & 2;
    flags.replaceAll = data[0] & 4;
    flags.singleLine = data[0] & 8;
    flags.extended = data[0] & 16;
    EngineRegex regex;
    if (!regex.Compile(Text::FromBytes(std::string(pattern)), flags))
        return 0;
    const Text subjectText = Text::FromBytes(std::string(subject));
    (void)regex.MatchAll(subjectText);
    (void)regex.FirstMatch(subjectText, 1, data[0] >> 5);
    for (int i = 0; i < 8; ++i)
        (void)regex.NextMatch(i % 3);
    (void)regex.Replace(subjectText, Text::FromBytes(std::string(replacement)));
    (void)regex.Replace(subjectText, Text::FromBytes(std::string(replacement)), 2);
    return 0;
}
