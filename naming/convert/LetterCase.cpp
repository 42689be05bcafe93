// Letter case of the Latin letters in a text; double-byte characters are never touched, since
// their trail bytes may have the values of letters.

#include "naming/convert/TextConversions.h"

#include "core/text/CharLength.h"
#include "core/text/TextSearch.h"

#include <string>
#include <utility>
#include <vector>

namespace {

bool IsLower(char c)
{
    return c >= 'a' && c <= 'z';
}

bool IsUpper(char c)
{
    return c >= 'A' && c <= 'Z';
}

bool IsLetter(char c)
{
    return IsLower(c) || IsUpper(c);
}

char Upper(char c)
{
    return IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c;
}

char Lower(char c)
{
    return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}

// The runs of single-byte letters in order: (offset, length).
std::vector<std::pair<size_t, size_t>> LetterRuns(const std::string& s)
{
    std::vector<std::pair<size_t, size_t>> runs;
    for (size_t i = 0; i < s.size();) {
        if (!IsLetter(s[i])) {
            i += CharLengthAt(s, i);
            continue;
        }
        const size_t start = i;
        while (i < s.size() && IsLetter(s[i]))
            ++i;
        runs.emplace_back(start, i - start);
    }
    return runs;
}

}  // namespace

Text ChangeLetterCase(const Text& text, LetterCase letterCase)
{
    const bool lower = letterCase == LetterCase::Lower;
    std::string out = text.bytes();
    ForEachChar(out, [&](size_t i, size_t length) {
        if (length == 1)
            out[i] = lower ? Lower(out[i]) : Upper(out[i]);
    });
    return Text::FromBytes(std::move(out));
}

Text CapitaliseFirstLetter(const Text& text)
{
    std::string out = text.bytes();
    const auto runs = LetterRuns(out);
    if (!runs.empty())
        out[runs.front().first] = Upper(out[runs.front().first]);
    return Text::FromBytes(std::move(out));
}

Text CapitaliseWords(const Text& text, bool lowerRest)
{
    const std::string original = text.bytes();
    std::string current = original;
    for (const auto& [offset, length] : LetterRuns(original)) {
        const std::string word = original.substr(offset, length);
        std::string replacement = word;
        replacement[0] = Upper(replacement[0]);
        if (lowerRest)
            for (size_t k = 1; k < replacement.size(); ++k)
                replacement[k] = Lower(replacement[k]);
        const size_t at = text_search::FindAtBoundary(current, word, 0, false);
        if (at != std::string::npos)
            current.replace(at, length, replacement);
    }
    return Text::FromBytes(std::move(current));
}
