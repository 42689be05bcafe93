#include "core/text/LoneCharOdds.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

struct LoneCharShares {
    char32_t code;
    double european;  // share of the European words that begin outside ASCII
    double chinese;   // share of the GBK reading among the characters of Chinese text
};

constexpr LoneCharShares kShares[] = {
#include "core/text/LoneCharOdds.inc"
};
static_assert(std::ranges::is_sorted(kShares, {}, &LoneCharShares::code), "looked up by binary search");

}  // namespace

std::optional<double> LoneCharLog10Odds(char32_t c)
{
    const auto* found =
        std::lower_bound(std::begin(kShares), std::end(kShares), c,
                         [](const LoneCharShares& s, char32_t code) { return s.code < code; });
    if (found == std::end(kShares) || found->code != c)
        return std::nullopt;
    return std::log10(found->european / found->chinese);
}
