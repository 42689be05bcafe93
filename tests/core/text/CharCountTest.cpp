#include "core/text/CharCount.h"

#include "core/text/CharLength.h"
#include "support/TextPrinting.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace {

Text Bytes(const char* bytes)
{
    return Text::FromBytes(bytes, std::char_traits<char>::length(bytes));
}

}  // namespace

TEST(CountTextCharacters, CountsDoubleByteCharactersAndLineBreaksByMode)
{
    struct Case {
        Text text;
        int mode;
        int64_t expected;
    };
    const Case cases[] = {
        {"ab中文"_t, 1, 4},
        {Text("a\r\nb"), 1, 3},
        {Text("a\r\nb"), 0, 2},
        {Text("a\r\nb"), 2, 4},
        {Text("a\r\nb"), 7, 3},  // any other mode acts as 1
        {Text("\r\r\n"), 1, 2},
        {Text("\n"), 1, 1},
        {Text(""), 1, 0},
        {Bytes("\xB0"
               "A"),
         1, 1},            // a byte below 0x80 completes a lone high byte
        {"說這"_t, 1, 2},  // D5 66 DF 40: trail bytes below 0x80
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountTextCharacters(c.text, c.mode), c.expected) << c.text.bytes() << " mode " << c.mode;
}

TEST(TextLeftChars, TakesCharactersFromTheStart)
{
    const Text text = "中文abc"_t;
    EXPECT_EQ(TextLeftChars(text, 1), "中"_t);
    EXPECT_EQ(TextLeftChars(text, -1), "中文ab"_t);
    EXPECT_EQ(TextLeftChars(text, -5), Text());
    EXPECT_EQ(TextLeftChars(text, -6), Text());
    EXPECT_EQ(TextLeftChars(text, 9), text);
    EXPECT_EQ(TextLeftChars(text, 0), Text());
    EXPECT_EQ(TextLeftChars(Text("a\r\nb"), 2), Text("a\r\n"));
}

TEST(TextRightChars, TakesCharactersFromTheEnd)
{
    const Text text = "中文abc"_t;
    EXPECT_EQ(TextRightChars(text, 4), "文abc"_t);
    EXPECT_EQ(TextRightChars(text, -2), Text("abc"));
    EXPECT_EQ(TextRightChars(text, 5), text);
    EXPECT_EQ(TextRightChars(text, 0), Text());
    EXPECT_EQ(TextRightChars(Text("a\r\nb"), 2), Text("\r\nb"));
    EXPECT_EQ(TextRightChars(Text("a\r\nb"), 1, 0), Text("b"));
}

TEST(TextRightChars, KeepsCharactersWhoseSecondByteIsBelow0x80Whole)
{
    // 說 is D5 66 and 這 is DF 40: pairing high bytes from the end would split them.
    EXPECT_EQ(TextRightChars("說這"_t, 1), "這"_t);
    EXPECT_EQ(TextRightChars("a說這"_t, 2), "說這"_t);
    EXPECT_EQ(TextRightChars("說a這b"_t, 3), "a這b"_t);
    EXPECT_EQ(TextRightChars("說這"_t, -1), "這"_t);
}

TEST(MidTextByCharacters, CutsByCharactersAndMode)
{
    struct Case {
        Text text;
        int64_t first;
        int64_t count;
        int mode;
        Text expected;
    };
    const Case cases[] = {
        {Text("a\r\nbc"), 2, 1, 1, Text("\r\n")}, {Text("a\r\nbc"), 2, 1, 2, Text("\r")},
        {Text("a\r\nbc"), 4, 1, 2, Text("b")},    {Text("ab\r\ncd"), 2, 2, 0, Text("b\r\nc")},
        {Text("abcdef"), 0, 2, 1, Text("ab")},    {Text("abcdef"), 7, 1, 1, Text()},
        {Text("abcdef"), 2, 0, 1, Text()},        {Text("abcdef"), 5, 9, 1, Text("ef")},
        {"中文說這"_t, 3, 1, 1, "說"_t},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MidTextByCharacters(c.text, c.first, c.count, c.mode), c.expected)
            << c.text.bytes() << " from " << c.first << " for " << c.count << " mode " << c.mode;
}

TEST(SplitIntoCharacters, GivesEachCountedCharacter)
{
    const std::vector<Text> expected = {"說"_t, Text("\r\n"), Text("x"), "這"_t};
    EXPECT_EQ(SplitIntoCharacters("說\r\nx這"_t), expected);
}

TEST(SplitIntoWholeCharacters, GivesAFourByteCharacterOnce)
{
    const std::vector<Text> expected = {"說"_t, "🌸"_t, Text("\r\n"), "𠀀"_t, Text("x")};
    EXPECT_EQ(SplitIntoWholeCharacters("說🌸\r\n𠀀x"_t), expected);
}

TEST(ClampToLimit, UsesANonZeroSmallerLimit)
{
    EXPECT_EQ(ClampToLimit(100, 0), 100);
    EXPECT_EQ(ClampToLimit(100, 30), 30);
    EXPECT_EQ(ClampToLimit(20, 30), 20);
}

namespace {

// Whether a piece is whole characters: well-formed GB18030 that converts to UTF-8 and back exactly.
bool HoldsWholeCharacters(const Text& piece)
{
    const std::optional<std::string> utf8 = piece.TryToUtf8();
    return IsWellFormedGb18030(piece.view()) && utf8 && Text::FromUtf8(*utf8) == piece;
}

// Four-byte characters (🌸 94 39 B5 34, 𠀀 95 32 82 36) count as two; 說 (D5 66) has a trail byte
// below 0x80. Characters: a 1, 🌸 2-3, 中 4, 𠀀 5-6, 說 7, b 8.
const Text kMixed = "a🌸中𠀀說b"_t;

}  // namespace

TEST(CharacterCuts, APositionInsideAFourByteCharacterMovesToItsEnd)
{
    ASSERT_EQ(CountTextCharacters(kMixed), 8);
    struct Case {
        const char* cut;
        int64_t first;  // Mid only
        int64_t count;
        Text expected;
    };
    const Case cases[] = {
        {"left", 0, 1, "a"_t},
        {"left", 0, 2, "a🌸"_t},  // ends on the first half: the character comes whole
        {"left", 0, 3, "a🌸"_t},
        {"left", 0, 5, "a🌸中𠀀"_t},
        {"left", 0, -3, "a🌸中𠀀"_t},
        {"right", 0, 7, "🌸中𠀀說b"_t},
        {"right", 0, 6, "中𠀀說b"_t},  // starts on the second half: the character stays left of the cut
        {"right", 0, 3, "說b"_t},
        {"right", 0, -2, "中𠀀說b"_t},
        {"mid", 2, 1, "🌸"_t},
        {"mid", 3, 1, Text()},  // the second half alone: both ends of the cut fall after 🌸
        {"mid", 3, 2, "中"_t},
        {"mid", 4, 2, "中𠀀"_t},
        {"mid", 6, 3, "說b"_t},
        {"mid", 6, std::numeric_limits<int64_t>::max(), "說b"_t},
    };
    for (const Case& c : cases) {
        const std::string cut(c.cut);
        const Text got = cut == "left"    ? TextLeftChars(kMixed, c.count)
                         : cut == "right" ? TextRightChars(kMixed, c.count)
                                          : MidTextByCharacters(kMixed, c.first, c.count);
        EXPECT_EQ(got, c.expected) << cut << " " << c.first << " " << c.count;
    }
}

// Every cut at every position, in every line-break mode: no piece holds half a character, the
// two sides of a cut make up the text, and the characters one by one tile it.
TEST(CharacterCuts, NoCutEverSplitsACharacterAndBothSidesMakeUpTheText)
{
    const Text texts[] = {kMixed, "🌸"_t, "𠀀𠀀"_t, "說這a🌸"_t, "x\r\n🌸\r\n中"_t, "🌸🌸a"_t, "ab"_t, Text()};
    for (const Text& text : texts) {
        for (int mode : {0, 1, 2}) {
            const int64_t total = CountTextCharacters(text, mode);
            const std::string label = text.ToUtf8() + " mode " + std::to_string(mode);
            Text tiled;
            for (int64_t n = -2; n <= total + 2; ++n) {
                const Text left = TextLeftChars(text, n, mode);
                const Text right = TextRightChars(text, total - n, mode);
                EXPECT_TRUE(HoldsWholeCharacters(left)) << label << " left " << n;
                EXPECT_TRUE(HoldsWholeCharacters(right)) << label << " right " << total - n;
                // In mode 0 the uncounted line breaks at the cut belong to neither side.
                if (mode != 0 && n >= 0 && n <= total) {
                    EXPECT_EQ(left + right, text) << label << " at " << n;
                }
                for (int64_t count = 0; count <= total + 1; ++count) {
                    EXPECT_TRUE(HoldsWholeCharacters(MidTextByCharacters(text, n, count, mode)))
                        << label << " mid " << n << " " << count;
                }
                if (n >= 1)
                    tiled += MidTextByCharacters(text, n, 1, mode);
            }
            Text joined;
            for (const Text& character : SplitIntoWholeCharacters(text, mode)) {
                EXPECT_TRUE(HoldsWholeCharacters(character)) << label << " " << character.ToUtf8();
                joined += character;
            }
            if (mode != 0) {
                EXPECT_EQ(tiled, text) << label;
                EXPECT_EQ(joined, text) << label;
            }
        }
    }
}

TEST(CharacterCuts, ByteCountsFollowTheSameRule)
{
    const Text text = "a中🌸b"_t;  // bytes: a 0, 中 1-2, 🌸 3-6, b 7
    struct Case {
        int64_t count;
        Text left;
        Text right;
    };
    const Case cases[] = {
        {0, Text(), Text()},     {1, "a"_t, "b"_t},     {2, "a中"_t, "b"_t},
        {4, "a中🌸"_t, "b"_t},    {5, "a中🌸"_t, "🌸b"_t}, {6, "a中🌸"_t, "🌸b"_t},
        {7, "a中🌸"_t, "中🌸b"_t}, {8, text, text},       {9, text, text},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextLeftBytes(text, c.count), c.left) << c.count;
        EXPECT_EQ(TextRightBytes(text, c.count), c.right) << c.count;
    }
    for (int64_t n = 0; n <= 8; ++n)
        EXPECT_EQ(TextLeftBytes(text, n) + TextRightBytes(text, 8 - n), text) << n;
}
