#include "core/text/LetterBesideAsciiOdds.h"

#include "core/text/LetterOddsTable.h"

namespace {

constexpr LetterLog10Odds kLetterBesideAscii[] = {
#include "core/text/LetterBesideAsciiOdds.inc"
};
static_assert(std::ranges::is_sorted(kLetterBesideAscii, {}, &LetterLog10Odds::code),
              "looked up by binary search");

}  // namespace

std::optional<double> LetterBesideAsciiLog10Odds(char32_t letter)
{
    return FindLetterLog10Odds(kLetterBesideAscii, letter);
}
