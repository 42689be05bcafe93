#include "core/text/LoneCharOdds.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

struct LoneCharShares {
    char32_t code;
    double alone;    // share of the characters of European text that begin a word or are signs
    double itself;   // share (of the same characters) of the letters that are a word by themselves, or of the
                     // sign
    double inside;   // share of the characters of European text inside a word (after a letter)
    double chinese;  // share of the GBK reading among the characters of Chinese text
    bool shownSign;  // a sign European text shows
};

constexpr LoneCharShares kShares[] = {
#include "core/text/LoneCharOdds.inc"
};
static_assert(std::ranges::is_sorted(kShares, {}, &LoneCharShares::code), "looked up by binary search");

struct AsciiRunShares {
    std::size_t bytes;
    double europeanWord;  // share of the runs of European text at least this long that hold a word
    double chineseWord;   // the same in Chinese text
    double european;      // share of the runs of European text at least this long that hold none
    double chinese;       // the same in Chinese text
};

constexpr AsciiRunShares kRuns[] = {
#include "core/text/AsciiRunOdds.inc"
};
static_assert(std::ranges::is_sorted(kRuns, {}, &AsciiRunShares::bytes) && kRuns[0].bytes == 1,
              "looked up by the longest length not above the run's");

const LoneCharShares* SharesOf(char32_t c)
{
    const auto* found =
        std::lower_bound(std::begin(kShares), std::end(kShares), c,
                         [](const LoneCharShares& s, char32_t code) { return s.code < code; });
    return found == std::end(kShares) || found->code != c ? nullptr : found;
}

struct NeighbourShares {
    double europeanLetter;  // share of the letters outside ASCII of European text in the place
    double europeanSign;    // the same of the signs
    double european;        // the same of all its characters outside ASCII
    double chinese;         // share of the characters outside ASCII of Chinese text in GBK in the place
};

// In the order of NeighbourPlace.
constexpr NeighbourShares kNeighbours[] = {
#include "core/text/NeighbourOdds.inc"
};
static_assert(std::size(kNeighbours) == 6, "one row a place");

}  // namespace

std::optional<double> LoneCharLog10Odds(char32_t c)
{
    const LoneCharShares* shares = SharesOf(c);
    if (!shares)
        return std::nullopt;
    return std::log10(shares->alone / shares->chinese);
}

std::optional<double> WordByItselfLog10Odds(char32_t c)
{
    const LoneCharShares* shares = SharesOf(c);
    if (!shares)
        return std::nullopt;
    return std::log10(shares->itself / shares->chinese);
}

bool IsSignEuropeanTextShows(char32_t c)
{
    const LoneCharShares* shares = SharesOf(c);
    return shares && shares->shownSign;
}

std::optional<double> InWordCharLog10Odds(char32_t c)
{
    const LoneCharShares* shares = SharesOf(c);
    if (!shares)
        return std::nullopt;
    return std::log10(shares->inside / shares->chinese);
}

double AsciiRunLog10Odds(std::size_t bytes, RunWord word)
{
    if (bytes == 0)
        return 0;
    // Past the longest length measured, the odds stay those of that length.
    const auto* above = std::upper_bound(std::begin(kRuns), std::end(kRuns), bytes,
                                         [](std::size_t n, const AsciiRunShares& r) { return n < r.bytes; });
    const AsciiRunShares& run = *std::prev(above);
    switch (word) {
        case RunWord::Holds:
            return std::log10(run.europeanWord / run.chineseWord);
        case RunWord::HoldsNone:
            return std::log10(run.european / run.chinese);
        case RunWord::NotKnown:
            break;
    }
    return std::log10((run.europeanWord + run.european) / (run.chineseWord + run.chinese));
}

double NeighbourLog10Odds(NeighbourPlace place, NeighbourKind kind)
{
    const NeighbourShares& shares = kNeighbours[static_cast<int>(place)];
    const double european = kind == NeighbourKind::Letter ? shares.europeanLetter
                            : kind == NeighbourKind::Sign ? shares.europeanSign
                                                          : shares.european;
    return std::log10(european / shares.chinese);
}
