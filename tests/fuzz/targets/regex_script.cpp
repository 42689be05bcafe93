// Patterns of the script-style regular expressions (filters, rename rules, link extraction):
// the pattern translated and compiled, run over a subject and used for a replacement.
//
// Input: flags byte, then pattern, NUL, subject, NUL, replacement.
#include "FuzzKit.h"
#include "core/regex/ScriptRegex.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Prepare();
    if (size == 0)
        return 0;
    const std::string_view nul("\0", 1);
    const auto [pattern, rest] = fuzz::SplitAt(fuzz::Bytes(data + 1, size - 1), nul);
    const auto [subject, replacement] = fuzz::SplitAt(rest, nul);
    ScriptRegex regex;
    if (!regex.Create(
            Text::FromBytes(std::string(pattern)),
            {.ignoreCase = bool(data[0] & 1), .multiline = bool(data[0] & 2), .global = bool(data[0] & 4)}))
        return 0;
    const Text subjectText = Text::FromBytes(std::string(subject));
    const int count = regex.Execute(subjectText);
    for (int i = 1; i <= count && i <= 16; ++i) {
        int position = 0;
        (void)regex.MatchTextAt(i, &position);
        (void)regex.SubMatchTextAt(i, 1, &position);
        (void)regex.SubMatchText(i, regex.FirstMatchSubMatchCount());
    }
    (void)regex.Replace(subjectText, Text::FromBytes(std::string(replacement)));
    (void)ScriptRegex::WildcardToPattern(Text::FromBytes(std::string(pattern)));
    return 0;
}
