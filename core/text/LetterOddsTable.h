#pragma once
// A measured table of letters and their log10 odds, sorted by code point, as the generators of
// scripts/gen/ write them (LetterBesideAsciiOdds.inc, LoneLetterAmongAsciiOdds.inc).

#include <algorithm>
#include <iterator>
#include <optional>

struct LetterLog10Odds {
    char32_t code;
    float log10Odds;
};

// The letter's odds in the table; none for a letter it does not list.
template <std::size_t N>
std::optional<double> FindLetterLog10Odds(const LetterLog10Odds (&table)[N], char32_t letter)
{
    const auto* found =
        std::lower_bound(std::begin(table), std::end(table), letter,
                         [](const LetterLog10Odds& e, char32_t code) { return e.code < code; });
    if (found == std::end(table) || found->code != letter)
        return std::nullopt;
    return found->log10Odds;
}
