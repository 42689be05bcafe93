#include "core/text/ChineseScript.h"
#include "core/text/CodeLists.h"
#include "core/text/TextDecoders.h"
#include "core/text/Utf16Text.h"

#include "support/TextPrinting.h"

#include <gtest/gtest.h>

#include <utility>

TEST(ChineseScript, ConvertsCharacterForCharacterKeepingLength)
{
    EXPECT_EQ(ToTraditionalChinese("简体中文说这个 abc"_t), "簡體中文說這個 abc"_t);
    EXPECT_EQ(ToSimplifiedChinese("簡體中文說這個 abc"_t), "简体中文说这个 abc"_t);
    const Text mixed = "发财了，头发abc123"_t;
    EXPECT_EQ(ToTraditionalChinese(mixed).size(), mixed.size());
    EXPECT_EQ(ToTraditionalChinese(Text("plain")), Text("plain"));
}

// The characters where the table's source matters: OpenCC prefers 爲 and 衆, and has no pair for
// 沉, where other tables write 為, 眾 and 沈. The tool comparison checks the rest against OpenCC.
TEST(ChineseScript, FollowsOpenccPreferredCandidates)
{
    const std::pair<Text, Text> toTraditional[] = {
        {"为众说"_t, "爲衆說"_t}, {"发后里"_t, "發後裏"_t}, {"沉"_t, "沉"_t}, {"為眾"_t, "為眾"_t}};
    for (const auto& [in, out] : toTraditional)
        EXPECT_EQ(ToTraditionalChinese(in), out) << in.ToUtf8();
    EXPECT_EQ(ToSimplifiedChinese("為眾爲衆說"_t), "为众为众说"_t);
}

// Every double-byte character becomes a double-byte character both ways, and every ASCII byte
// stays: a rename conversion never changes a name's byte length.
TEST(ChineseScript, EveryDoubleByteCharacterKeepsTwoBytesAndAsciiStays)
{
    std::string ascii;
    for (int c = 1; c < 0x80; ++c)
        ascii += static_cast<char>(c);
    EXPECT_EQ(ToTraditionalChinese(Text::FromBytes(ascii)).bytes(), ascii);
    EXPECT_EQ(ToSimplifiedChinese(Text::FromBytes(ascii)).bytes(), ascii);

    int changedToTraditional = 0;
    int changedToSimplified = 0;
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail == 0x7F)
                continue;
            const Text in = Text::FromBytes(std::string{static_cast<char>(lead), static_cast<char>(trail)});
            for (const auto& [out, changed] : {std::pair{ToTraditionalChinese(in), &changedToTraditional},
                                               std::pair{ToSimplifiedChinese(in), &changedToSimplified}}) {
                ASSERT_EQ(out.size(), 2u) << lead << ' ' << trail;
                EXPECT_TRUE(out.at(0) >= 0x81 && out.at(0) <= 0xFE && out.at(1) >= 0x40 &&
                            out.at(1) != 0x7F && out.at(1) <= 0xFE)
                    << lead << ' ' << trail;
                *changed += out != in;
            }
        }
    }
    // The whole table is in use, not a handful of pairs.
    EXPECT_GT(changedToTraditional, 2500);
    EXPECT_GT(changedToSimplified, 2500);
}

// Only whole double-byte characters change; four-byte characters, stray bytes that lead nothing
// (0x80, 0xFF) and a lead byte cut off at the end stay byte for byte, and do not shift the pairs
// after them.
TEST(ChineseScript, LeavesBytesOutsideTheTableAsTheyAre)
{
    const std::string jian = "简"_t.bytes();
    const std::string jianTraditional = "簡"_t.bytes();
    const std::pair<std::string, std::string> cases[] = {
        {Text::FromUtf8("é简").bytes(), Text::FromUtf8("é簡").bytes()},
        {Text::FromUtf8("\U00020000说").bytes(), Text::FromUtf8("\U00020000說").bytes()},
        {"\x80" + jian, "\x80" + jianTraditional},
        {"\xFF" + jian, "\xFF" + jianTraditional},
        {jian + "\xBC", jianTraditional + "\xBC"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(ToTraditionalChinese(Text::FromBytes(in)).bytes(), out) << Text::FromBytes(in).ToUtf8();
}

TEST(ChineseScript, ReencodesBetweenGbkAndBig5)
{
    const Text big5 = GbkToBig5("繁體"_t);
    EXPECT_EQ(big5.bytes(), "\xC1\x63\xC5\xE9");
    EXPECT_EQ(Big5ToGbk(big5), "繁體"_t);
    EXPECT_EQ(GbkToBig5Traditional("简体"_t).bytes(), "\xC2\xB2\xC5\xE9");
    EXPECT_EQ(Big5ToGbkSimplified(big5), "繁体"_t);
    EXPECT_EQ(GbkToBig5("a说"_t), Text("a?"));  // a simplified character BIG5 lacks
    EXPECT_EQ(ConvertScript("说"_t, ScriptConversion::ToTraditional), "說"_t);
    EXPECT_EQ(ConvertScript("说"_t, ScriptConversion::None), "说"_t);
}

TEST(Utf16Text, BytesWithAndWithoutTerminator)
{
    EXPECT_EQ(TextToUtf16Bytes(Text("ab")), std::string("a\0b\0\0\0", 6));
    EXPECT_EQ(TextToUtf16Bytes(Text("ab"), true), std::string("a\0b\0", 4));
    EXPECT_EQ(Utf16BytesToText(std::string("\x2D\x4E\0\0x\0", 6)), "中"_t);
    EXPECT_EQ(TextToUtf16("中a"_t), u"中a");
    EXPECT_EQ(Utf16ToText(u"\U00020000é"), Text::FromUtf8("\U00020000é"));
}

// ASCII texts take a shortcut past the converter; a text with one wide character anywhere must not.
TEST(Utf16Text, UnitsBothWaysForAsciiAndMixedTexts)
{
    const std::pair<Text, std::u16string> cases[] = {
        {Text(), u""},
        {Text("file 1.txt"), u"file 1.txt"},
        {Text::FromBytes(std::string("a\0~\x7F", 4)), std::u16string(u"a\0~\x7F", 4)},
        {"中a"_t, u"中a"},
        {"file 1中"_t, u"file 1中"},
        {Text::FromUtf8("x\U00020000"), u"x\U00020000"},
    };
    for (const auto& [text, units] : cases) {
        EXPECT_EQ(TextToUtf16(text), units) << text.ToUtf8();
        EXPECT_EQ(Utf16ToText(units), text) << text.ToUtf8();
    }
}

TEST(CodeLists, DecodesCodesAndRanges)
{
    EXPECT_EQ(ConvertCharCodeList(true, Text("176161-176163,65")), "啊阿埃A"_t);
    EXPECT_EQ(ConvertCharCodeList(true, Text("65-63")), Text());
    EXPECT_EQ(ConvertCharCodeList(true, Text("213102,22364")), "說這"_t);
    EXPECT_EQ(ConvertCharCodeList(true, Text("176300")), Text());                // no byte above 255
    EXPECT_EQ(ConvertCharCodeList(true, Text("999999999-4000000000")), Text());  // ends at once
}

TEST(CodeLists, EncodingRoundTripsIncludingCrLf)
{
    EXPECT_EQ(ConvertCharCodeList(false, "啊A"_t), Text("176161,65"));
    EXPECT_EQ(ConvertCharCodeList(false, Text("a\r\nb")), Text("97,1310,98"));
    const Text samples[] = {Text("a\r\nb"), "說這個\r\n第二行"_t, Text("x\ry\nz")};
    for (const Text& sample : samples)
        EXPECT_EQ(ConvertCharCodeList(true, ConvertCharCodeList(false, sample)), sample) << sample.bytes();
}
