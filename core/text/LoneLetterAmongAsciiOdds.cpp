#include "core/text/LoneLetterAmongAsciiOdds.h"

#include "core/text/LetterOddsTable.h"

namespace {

constexpr LetterLog10Odds kLoneLetterAmongAscii[] = {
#include "core/text/LoneLetterAmongAsciiOdds.inc"
};
static_assert(std::ranges::is_sorted(kLoneLetterAmongAscii, {}, &LetterLog10Odds::code),
              "looked up by binary search");

}  // namespace

std::optional<double> LoneLetterAmongAsciiLog10Odds(char32_t letter)
{
    return FindLetterLog10Odds(kLoneLetterAmongAscii, letter);
}
