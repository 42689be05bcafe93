#include "core/text/TwoLetterWordOdds.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

struct TwoLetterWord {
    char32_t first, second;
    float log10Odds;
};

constexpr TwoLetterWord kTwoLetterWords[] = {
#include "core/text/TwoLetterWordOdds.inc"
};

constexpr auto kTwoLetterWordKey = [](const TwoLetterWord& w) { return std::pair(w.first, w.second); };
static_assert(std::ranges::is_sorted(kTwoLetterWords, {}, kTwoLetterWordKey), "looked up by binary search");

}  // namespace

std::optional<double> TwoLetterWordLog10Odds(char32_t first, char32_t second)
{
    const auto* found =
        std::ranges::lower_bound(kTwoLetterWords, std::pair(first, second), {}, kTwoLetterWordKey);
    if (found == std::end(kTwoLetterWords) || kTwoLetterWordKey(*found) != std::pair(first, second))
        return std::nullopt;
    return found->log10Odds;
}
