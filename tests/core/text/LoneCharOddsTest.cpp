// The generated table of odds for characters standing alone in a short text (LoneCharOdds.inc).
#include "core/text/Gb2312Chars.h"
#include "core/text/LoneCharOdds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

std::string TwoByteUtf8(char32_t c)
{
    return {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
}

}  // namespace

// Only characters whose two bytes read in GBK as a Chinese character are listed: no other can
// stand in a text whose GBK reading is plausible.
TEST(LoneCharOdds, ListsOnlyCharactersWhoseBytesAreAChineseCharacterInGbk)
{
    int listed = 0;
    for (char32_t c = 0x80; c < 0x800; ++c) {
        if (!LoneCharLog10Odds(c))
            continue;
        ++listed;
        const std::string bytes = TwoByteUtf8(c);
        EXPECT_TRUE(IsGb2312Text(bytes) && static_cast<unsigned char>(bytes[0]) >= 0xB0)
            << std::hex << static_cast<std::uint32_t>(c);
    }
    EXPECT_GT(listed, 100);
    for (const char32_t c : {U'a', U'\u00E0', U'\u0440', U'\u4E2D', U'\U0001F600'})
        EXPECT_FALSE(LoneCharLog10Odds(c)) << std::hex << static_cast<std::uint32_t>(c);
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
        {U'\u043D', 4, 5},   // н: 薪
        {U'\u00AB', 4, 5},   // «: 芦
        {U'\u0432', 3, 5},   // в: 胁
        {U'\u0434', 0, 2},   // д: 写
        {U'\u03B4', 0, 2},   // δ: 未
        {U'\u00FF', -2, 0},  // ÿ: 每
    };
    for (const Case& c : cases) {
        const auto odds = LoneCharLog10Odds(c.c);
        ASSERT_TRUE(odds) << std::hex << static_cast<std::uint32_t>(c.c);
        EXPECT_GE(*odds, c.atLeast) << std::hex << static_cast<std::uint32_t>(c.c);
        EXPECT_LT(*odds, c.below) << std::hex << static_cast<std::uint32_t>(c.c);
    }
}
