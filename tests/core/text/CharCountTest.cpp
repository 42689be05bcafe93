#include "core/text/CharCount.h"

#include "support/TextPrinting.h"

#include <gtest/gtest.h>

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

TEST(ClampToLimit, UsesANonZeroSmallerLimit)
{
    EXPECT_EQ(ClampToLimit(100, 0), 100);
    EXPECT_EQ(ClampToLimit(100, 30), 30);
    EXPECT_EQ(ClampToLimit(20, 30), 20);
}
