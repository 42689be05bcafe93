#include "core/text/OneLetterNameOdds.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

struct OneLetterShares {
    char32_t code;
    double words;    // share of the words of the sixteen languages
    double chinese;  // share of the GBK reading among the characters of Chinese text
};

constexpr OneLetterShares kOneLetterShares[] = {
#include "core/text/OneLetterNameOdds.inc"
};
static_assert(std::ranges::is_sorted(kOneLetterShares, {}, &OneLetterShares::code),
              "looked up by binary search");

}  // namespace

std::optional<double> OneLetterNameLog10Odds(char32_t letter)
{
    const auto* found =
        std::lower_bound(std::begin(kOneLetterShares), std::end(kOneLetterShares), letter,
                         [](const OneLetterShares& s, char32_t code) { return s.code < code; });
    if (found == std::end(kOneLetterShares) || found->code != letter)
        return std::nullopt;
    return std::log10(found->words / found->chinese);
}
