#include "core/text/LetterBesideAsciiOdds.h"

#include <algorithm>
#include <iterator>

namespace {

struct LetterBesideAscii {
    char32_t code;
    float log10Odds;
};

constexpr LetterBesideAscii kLetterBesideAscii[] = {
#include "core/text/LetterBesideAsciiOdds.inc"
};
static_assert(std::ranges::is_sorted(kLetterBesideAscii, {}, &LetterBesideAscii::code),
              "looked up by binary search");

}  // namespace

std::optional<double> LetterBesideAsciiLog10Odds(char32_t letter)
{
    const auto* found =
        std::lower_bound(std::begin(kLetterBesideAscii), std::end(kLetterBesideAscii), letter,
                         [](const LetterBesideAscii& e, char32_t code) { return e.code < code; });
    if (found == std::end(kLetterBesideAscii) || found->code != letter)
        return std::nullopt;
    return found->log10Odds;
}
