#include "core/text/LoneLetterAmongAsciiOdds.h"

#include <algorithm>
#include <iterator>

namespace {

struct LoneLetterAmongAscii {
    char32_t code;
    float log10Odds;
};

constexpr LoneLetterAmongAscii kLoneLetterAmongAscii[] = {
#include "core/text/LoneLetterAmongAsciiOdds.inc"
};
static_assert(std::ranges::is_sorted(kLoneLetterAmongAscii, {}, &LoneLetterAmongAscii::code),
              "looked up by binary search");

}  // namespace

std::optional<double> LoneLetterAmongAsciiLog10Odds(char32_t letter)
{
    const auto* found =
        std::lower_bound(std::begin(kLoneLetterAmongAscii), std::end(kLoneLetterAmongAscii), letter,
                         [](const LoneLetterAmongAscii& e, char32_t code) { return e.code < code; });
    if (found == std::end(kLoneLetterAmongAscii) || found->code != letter)
        return std::nullopt;
    return found->log10Odds;
}
