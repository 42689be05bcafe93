// The conversions shared by the name columns, placeholders and contents.
#include "naming/convert/ChineseDigits.h"
#include "naming/convert/CutAndConvert.h"
#include "naming/convert/Pinyin.h"
#include "naming/convert/TextConversions.h"

#include <gtest/gtest.h>

namespace {

Text U(const char* utf8)
{
    return Text::FromUtf8(utf8);
}

TEST(TextConversions, LetterCaseSpacesAndNumbers)
{
    struct Case {
        const char* text;
        TextConversionOptions options;
        const char* expected;
    };
    const Case cases[] = {
        {"hello world", {.letterCase = LetterCase::FirstLetter}, "Hello world"},
        {"hello world", {.letterCase = LetterCase::Words}, "Hello World"},
        {"hELLO", {.letterCase = LetterCase::WordsRestLowered}, "Hello"},
        // A word's new form replaces the first place its letters occur, here inside "xab".
        {"xab ab", {.letterCase = LetterCase::Words}, "XAb ab"},
        {"中文Ab", {.letterCase = LetterCase::Lower}, "中文ab"},
        {"12 中a", {.letterCase = LetterCase::FirstLetter}, "12 中A"},
        {"  a b  ", {.spaces = SpaceTrim::Leading}, "a b  "},
        {"  a b  ", {.spaces = SpaceTrim::Trailing}, "  a b"},
        {"  a b  ", {.spaces = SpaceTrim::Both}, "a b"},
        {"  a b  ", {.spaces = SpaceTrim::All}, "ab"},
        {"-12.5", {.numberMode = NumberMode::NotNegative}, "12.5"},
        {"7", {.numberMode = NumberMode::NotNegative}, "7"},
        {"7", {.numberMode = NumberMode::NotPositive}, "-7"},
        {"7", {.numberMode = NumberMode::Negated}, "-7"},
        {"0", {.numberMode = NumberMode::Negated}, "0"},
        {"abc", {.numberMode = NumberMode::Real}, "0"},
        {"12abc", {.numberMode = NumberMode::Integer}, "12"},
        {" 3.25e2x", {.numberMode = NumberMode::Real}, "325"},
        {"ｈｅｌｌｏ　１２", {.width = WidthConversion::ToHalf}, "hello 12"},
        {"A1 ", {.width = WidthConversion::ToFull}, "Ａ１　"},
        {"  ab",
         {.spaces = SpaceTrim::Leading, .letterCase = LetterCase::Upper, .width = WidthConversion::ToFull},
         "ＡＢ"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ApplyTextConversions(U(c.text), c.options), U(c.expected)) << c.text;
}

// The script step takes the core's numbers 1 to 6 and runs after width and before pinyin, so a
// traditional character outside GB2312 gets its pinyin through its simplified form.
TEST(TextConversions, ScriptStep)
{
    struct Case {
        Text text;
        TextConversionOptions options;
        std::string expected;  // bytes: the BIG5 numbers give another code page's bytes
    };
    const Text big5 = Text::FromBytes("\xC2\xB2\xC5\xE9");  // 簡體
    const Case cases[] = {
        {U("为众 说"), {.script = ScriptConversion::ToTraditional}, U("爲衆 說").bytes()},
        {U("為眾 說"), {.script = ScriptConversion::ToSimplified}, U("为众 说").bytes()},
        {U("ａｂ为"),
         {.width = WidthConversion::ToHalf, .script = ScriptConversion::ToTraditional},
         U("ab爲").bytes()},
        {U("發展"),
         {.script = ScriptConversion::ToSimplified, .pinyin = PinyinStyle::Lower, .pinyinSeparator = U("-")},
         "fa-zhan"},
        {U("简体"), {.script = ScriptConversion::GbkToBig5Traditional}, big5.bytes()},
        {big5, {.script = ScriptConversion::Big5ToGbkSimplified}, U("简体").bytes()},
        {U("为"), {.script = static_cast<ScriptConversion>(7)}, U("为").bytes()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ApplyTextConversions(c.text, c.options).bytes(), c.expected) << c.text.bytes();
}

TEST(TextConversions, LongTextsKeepTheirCaseUnderCapitalising)
{
    const Text longText = Text::FromBytes(std::string(512000, 'a'));
    EXPECT_EQ(ApplyTextConversions(longText, {.letterCase = LetterCase::Words}), longText);
    const Text shorter = Text::FromBytes(std::string(511999, 'a'));
    EXPECT_EQ(ApplyTextConversions(shorter, {.letterCase = LetterCase::FirstLetter}).bytes()[0], 'A');
    EXPECT_EQ(ApplyTextConversions(longText, {.letterCase = LetterCase::Upper}).bytes()[511999],
              'A');  // plain modes have no limit
}

TEST(TextConversions, Pinyin)
{
    struct Case {
        const char* text;
        PinyinStyle mode;
        bool initials;
        const char* separator;
        const char* expected;
    };
    const Case cases[] = {
        {"中国abc", PinyinStyle::Lower, false, "-", "zhong-guo-abc"},
        {"a中b", PinyinStyle::Lower, false, "-", "a-zhong-b"},
        {"中国", PinyinStyle::EachCapitalised, false, "-", "Zhong-Guo"},
        {"中国", PinyinStyle::FirstCapitalised, false, "-", "Zhong-guo"},
        {"中国", PinyinStyle::EachCapitalised, true, "-", "Z-G"},
        {"中国", PinyinStyle::Upper, false, "", "ZHONGGUO"},
        {"女绿", PinyinStyle::Lower, false, " ", "nv lv"},
        // The usual reading where a character has several.
        {"蹒跚的帧著作彷徨", PinyinStyle::Lower, false, " ", "pan shan de zhen zhu zuo pang huang"},
        {"长行", PinyinStyle::Lower, false, " ", "zhang xing"},
        // The first syllable of the whole text, not of each line; lines are joined by CR LF.
        {"中\n国人", PinyinStyle::FirstCapitalised, false, "", "Zhong\r\nguoren"},
        {"ab", PinyinStyle::FirstCapitalised, false, "-", "ab"},
        {"", PinyinStyle::FirstCapitalised, false, "-", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConvertToPinyin(U(c.text), c.mode, c.initials, U(c.separator)), U(c.expected)) << c.text;
    EXPECT_EQ(PinyinOf(0xB0, 0xA1), "a");  // 啊, the first GB2312 character
    EXPECT_EQ(PinyinOf(0xA1, 0xA1), "");   // punctuation has none
}

TEST(TextConversions, DigitsAndChineseNumerals)
{
    struct Case {
        const char* text;
        bool single, traditional, money, zero;
        const char* expected;
    };
    const Case cases[] = {
        {"2021", true, false, false, false, "二〇二一"},
        {"2021", true, false, false, true, "二零二一"},
        {"2021", true, true, false, false, "贰零贰壹"},
        {"12", true, false, true, true, "一元整二元整"},
        {"12", true, true, true, true, "壹圆整贰圆整"},
        {"a12b7", false, false, false, false, "a十二b七"},
        {"a12b7", false, true, false, false, "a壹拾贰b柒"},
        {"x0012", false, false, false, false, "x十二"},
        {"123", false, false, true, false, "一百二十三元整"},
        {"中文", false, false, false, false, "中文"},
        {"id4294021671456", false, false, false, false, "id四万二千九百四十亿二千一百六十七万一千四百五十六"},
        {"4294021671456", false, true, true, false, "肆万贰仟玖佰肆拾亿贰仟壹佰陆拾柒万壹仟肆佰伍拾陆圆整"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DigitsToChineseNumerals(U(c.text), {.singleDigit = c.single,
                                                      .traditional = c.traditional,
                                                      .money = c.money,
                                                      .zeroChar = c.zero}),
                  U(c.expected))
            << c.text;
    EXPECT_EQ(ConvertDigits(U("二零二一"), DigitConversion::NumeralsToDigits, {}), U("2021"));
    EXPECT_EQ(ConvertDigits(U("二〇二一"), DigitConversion::NumeralsToDigits, {}), U("2〇21"));
}

TEST(TextConversions, CutAndConvert)
{
    struct Case {
        const char* text;
        TextCut cut;
        const char* expected;
    };
    const Case cases[] = {
        {"中文abc", {.type = CutType::Left, .count = 3}, "中文a"},
        {"中文abc", {.type = CutType::Middle, .start = 2, .count = 2}, "文a"},
        {"中文abc", {.type = CutType::Right, .count = 2}, "bc"},
        {"Artist - Title", {.type = CutType::BeforeText, .locateText = Text("-")}, "Artist "},
        {"Artist - Title", {.type = CutType::AfterText, .count = 3, .locateText = Text("-")}, " Ti"},
        {"Artist - Title", {.type = CutType::BeforeText, .count = 3, .locateText = Text("-")}, "st "},
        {"Artist - Title", {.type = CutType::BeforeText, .locateText = Text("x")}, "Artist - Title"},
        {"aXb", {.type = CutType::AfterText, .locateText = Text("x"), .ignoreCase = true}, "b"},
        {"aXb", {.type = CutType::AfterText, .locateText = Text("x")}, "aXb"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CutText(U(c.text), c.cut), U(c.expected)) << c.text;
    EXPECT_EQ(CutAndConvertText(U("中文abc"), {.type = CutType::Left, .count = 3},
                                {.letterCase = LetterCase::Upper}),
              U("中文A"));
}

}  // namespace
