// The generated table of odds for characters standing alone in a short text (LoneCharOdds.inc).
#include "core/text/LoneCharOdds.h"

#include <gtest/gtest.h>

#include <cstdint>

// Every character of two UTF-8 bytes is listed (its bytes are a Chinese character in GBK), and
// characters of three bytes only where European text was seen holding them alone.
TEST(LoneCharOdds, ListsEveryTwoByteCharacterAndCommonSignsOfThree)
{
    for (char32_t c = 0x80; c < 0x800; ++c)
        EXPECT_TRUE(LoneCharLog10Odds(c)) << std::hex << static_cast<std::uint32_t>(c);
    for (const char32_t c : {U'\u2019', U'\u201C', U'\u2026'})
        EXPECT_TRUE(LoneCharLog10Odds(c)) << std::hex << static_cast<std::uint32_t>(c);
    for (const char32_t c : {U'a', U'\u4E2D', U'\U0001F600'})
        EXPECT_FALSE(LoneCharLog10Odds(c)) << std::hex << static_cast<std::uint32_t>(c);
}

// The ASCII around a lone character: a long run is far likelier in European text than in Chinese,
// and the odds grow with the run; a run holding a long word of prose is likelier European than one
// of the same length holding none, and a run cut short by a head's end lies between.
TEST(LoneCharOdds, LongRunsOfAsciiAreEuropean)
{
    EXPECT_EQ(AsciiRunLog10Odds(0, RunWord::NotKnown), 0);
    EXPECT_LT(AsciiRunLog10Odds(4, RunWord::NotKnown), 0.5);
    EXPECT_GT(AsciiRunLog10Odds(200, RunWord::NotKnown), 2);
    EXPECT_GE(AsciiRunLog10Odds(100000, RunWord::NotKnown), AsciiRunLog10Odds(200, RunWord::NotKnown));
    for (std::size_t n = 1; n < 64; ++n)
        EXPECT_LE(AsciiRunLog10Odds(n, RunWord::NotKnown), AsciiRunLog10Odds(n + 1, RunWord::NotKnown)) << n;
    for (const std::size_t n : {8, 10, 16, 24}) {
        EXPECT_GT(AsciiRunLog10Odds(n, RunWord::Holds), AsciiRunLog10Odds(n, RunWord::NotKnown) + 0.3) << n;
        EXPECT_LT(AsciiRunLog10Odds(n, RunWord::HoldsNone), AsciiRunLog10Odds(n, RunWord::NotKnown)) << n;
    }
}

// Letters that begin many European words and read as characters Chinese text seldom uses have
// high odds; those whose GBK reading is everyday Chinese low.
TEST(LoneCharOdds, FrequentStartsWithRareChineseReadingsWeighMost)
{
    struct Case {
        char32_t c;
        double atLeast, below;
    };
    const Case cases[] = {
        {U'\u043D', 3, 5},   // н: 薪
        {U'\u00AB', 4, 5},   // «: 芦
        {U'\u0432', 3, 5},   // в: 胁
        {U'\u00E8', 3, 5},   // è: 猫
        {U'\u0434', 0, 2},   // д: 写
        {U'\u03B4', -1, 1},  // δ: 未
        {U'\u00FF', -3, 0},  // ÿ: 每
        {U'\u0495', -3, 0},  // ҕ: 視, a traditional character
    };
    for (const Case& c : cases) {
        const auto odds = LoneCharLog10Odds(c.c);
        ASSERT_TRUE(odds) << std::hex << static_cast<std::uint32_t>(c.c);
        EXPECT_GE(*odds, c.atLeast) << std::hex << static_cast<std::uint32_t>(c.c);
        EXPECT_LT(*odds, c.below) << std::hex << static_cast<std::uint32_t>(c.c);
    }
}

// Letters after a letter: those European words hold often and whose GBK readings Chinese text
// seldom uses weigh for UTF-8, those whose readings are everyday Chinese against it; a sign neither
// side holds weighs nothing; a character between two ASCII letters or amid ASCII is likelier European, one
// beside another character outside ASCII Chinese.
TEST(LoneCharOdds, LettersInsideAWordAndSignsNoCatalogueHolds)
{
    struct Case {
        char32_t c;
        double atLeast, below;
    };
    const Case inside[] = {
        {U'\u00F6', 1.5, 5},   // ö: 枚
        {U'\u00E9', 3, 6},     // é: 茅
        {U'\u043E', 3, 6},     // о: 芯
        {U'\u00EB', -1, 1.5},  // ë: 毛
        {U'\u00FB', -3, 0},    // û: 没
        {U'\u0123', -6, -2},   // ģ: 模
    };
    for (const Case& c : inside) {
        const auto odds = InWordCharLog10Odds(c.c);
        ASSERT_TRUE(odds) << std::hex << static_cast<std::uint32_t>(c.c);
        EXPECT_GE(*odds, c.atLeast) << std::hex << static_cast<std::uint32_t>(c.c);
        EXPECT_LT(*odds, c.below) << std::hex << static_cast<std::uint32_t>(c.c);
    }
    for (const char32_t sign : {U'\u00A3', U'\u00A5', U'\u00B1', U'\u00BD'})
        EXPECT_EQ(LoneCharLog10Odds(sign), 0.0) << std::hex << static_cast<std::uint32_t>(sign);
    EXPECT_GT(NeighbourLog10Odds(NeighbourPlace::BetweenAsciiLetters, NeighbourKind::Letter), 2);
    EXPECT_GT(NeighbourLog10Odds(NeighbourPlace::AmidAscii, NeighbourKind::Letter), 0.5);
    EXPECT_LT(NeighbourLog10Odds(NeighbourPlace::BesideNonAscii, NeighbourKind::Letter), 0);
}

// Letters that are a word by themselves: в and è are words of Russian and Italian, λ of no
// language while 位 (its GBK reading) is everyday Chinese; л is no word either, but the catalogues
// never hold 谢, so it weighs nothing. A sign is by itself wherever it stands.
TEST(LoneCharOdds, ALetterThatIsAWordByItselfWeighsByHowOftenItIsOne)
{
    struct Case {
        char32_t c;
        double atLeast, below;
    };
    const Case cases[] = {
        {U'\u0432', 2, 5},    // в: 胁
        {U'\u00E8', 3, 6},    // è: 猫
        {U'\u03BB', -5, -2},  // λ: 位
        {U'\u043B', -1, 1},   // л: 谢
    };
    for (const Case& c : cases) {
        const auto odds = WordByItselfLog10Odds(c.c);
        ASSERT_TRUE(odds) << std::hex << static_cast<std::uint32_t>(c.c);
        EXPECT_GE(*odds, c.atLeast) << std::hex << static_cast<std::uint32_t>(c.c);
        EXPECT_LT(*odds, c.below) << std::hex << static_cast<std::uint32_t>(c.c);
        EXPECT_LT(*odds, *LoneCharLog10Odds(c.c) + 1e-9) << std::hex << static_cast<std::uint32_t>(c.c);
    }
    EXPECT_EQ(WordByItselfLog10Odds(U'\u00A9'), LoneCharLog10Odds(U'\u00A9'));  // ©
}
