// The string converter's conversions, on the cases users meet: line breaks, double-byte
// characters, malformed tokens.

#include "tools/strings/ByteLists.h"
#include "tools/strings/HostLookup.h"
#include "tools/strings/TextCommands.h"
#include "tools/strings/UrlCoding.h"

#include <gtest/gtest.h>

namespace {

std::string Bytes(const Text& text)
{
    return text.bytes();
}

}  // namespace

TEST(HexAndBinaryLists, EncodeEveryByteWithoutLeadingZeros)
{
    EXPECT_EQ(BytesToHexText(Bytes("中A"_t)), Text("D6 D0 41"));
    EXPECT_EQ(BytesToHexText(Bytes(Text("A\r\n"))), Text("41 D A"));
    EXPECT_EQ(BytesToHexText(std::string(1, '\0')), Text("0"));
    EXPECT_EQ(BytesToBinaryText(Bytes(Text("A"))), Text("1000001"));
    EXPECT_EQ(BytesToBinaryText(std::string("\0\1\2\xFF", 4)), Text("00 01 10 11111111"));
}

TEST(HexAndBinaryLists, DecodeTokensForgivinglyUpToTheFirstZeroByte)
{
    struct Case {
        const char* list;
        bool hex;
        Text expected;
    };
    const Case cases[] = {
        {"41 D A", true, Text("A\r\n")},
        {"D6 D0 41", true, "中A"_t},
        {"41 0d", true, Text("A")},   // lower-case "d" counts 0: byte 0 ends the text
        {"41  42", true, Text("A")},  // two blanks: an empty token, byte 0
        {"141", true, Text("A")},     // 0x141: the low eight bits
        {"1000001 1000010", false, Text("AB")},
        {"1000001 2", false, Text("A\x02")},  // a "2" is worth 2 in its place
        {"", true, Text()},
    };
    for (const Case& c : cases) {
        const Text list = Text::FromBytes(c.list);
        const std::string bytes = c.hex ? HexTextToBytes(list) : BinaryTextToBytes(list);
        EXPECT_EQ(TextUpToZeroByte(bytes), c.expected) << c.list;
    }
}

TEST(UrlCoding, EncodesAllButLettersDigitsAndThreeMarksAndDecodesBack)
{
    const Text source = "a b.c/中"_t;
    const Text encoded = UrlEncode(source);
    EXPECT_EQ(encoded, Text("a%20b.c%2F%D6%D0"));
    EXPECT_EQ(UrlDecode(encoded, false), source);
    EXPECT_EQ(UrlEncode(Text("x_y-z&k=v"), {.keepSeparators = true}), Text("x_y-z&k=v"));
    EXPECT_EQ(UrlEncode(Text("a."), {.encodeAll = true}), Text("%61%2E"));
    EXPECT_EQ(UrlEncode("中"_t, {.utf8 = true}), Text("%E4%B8%AD"));
    EXPECT_EQ(UrlDecode(Text("%e4%b8%ad"), true), "中"_t);
    EXPECT_EQ(UrlDecode(Text("a+b%4"), false), Text("a+b%4"));  // "+" stays; a short "%" stays
}

TEST(TextCommands, CamelCaseWordsPinyinAndSeparators)
{
    EXPECT_EQ(SpaceOutCamelCaseWords(Text("getFileName")), Text("get File Name"));
    EXPECT_EQ(SpaceOutCamelCaseWords(Text("aBC")), Text("a BC"));
    // The trail byte of a double-byte character is no letter, even when it reads as "a".
    const Text trailA = Text::FromBytes(
        "\xB0\x61"
        "B");
    EXPECT_EQ(SpaceOutCamelCaseWords(trailA), trailA);
    EXPECT_EQ(CharactersToPinyin("中A文\r\n"_t), Text("ZhongAWen\r\n"));

    struct Case {
        Text in;
        Text out;
    };
    const Case numbers[] = {
        {Text("1234567"), Text("1,234,567")},
        {Text("-1234.5"), Text("-1,234.5")},
        {Text("123"), Text("123")},
        {Text("12a4"), Text("12a4")},
    };
    for (const Case& c : numbers)
        EXPECT_EQ(WithThousandsSeparators(c.in), c.out) << c.in.bytes();
    EXPECT_EQ(NumberLineWithSeparators(Text("abc")), Text("0"));
    EXPECT_EQ(NumberLineWithSeparators(Text("1234567")), Text("1,234,567"));
    EXPECT_EQ(ByteCountMessage(0), Text("0(0 B)"));
    EXPECT_EQ(ByteCountMessage(1536), Text("1,536(1.5 KB)"));
}

TEST(TextCommands, CountsOccurrencesPerLineAndLines)
{
    EXPECT_EQ(CountOccurrences(Text("a\r\nb"), Text("\r\n"), false), 2);
    EXPECT_EQ(CountOccurrences(Text("aaa\r\naA"), Text("aa"), false), 1);
    EXPECT_EQ(CountOccurrences(Text("aaa\r\naA"), Text("aa"), true), 2);
    EXPECT_EQ(CountOccurrences(Text("a b  c"), Text(" "), false), 3);
    EXPECT_EQ(CountOccurrences(Text("abc"), Text(), false), 0);
}

TEST(HostLookup, ResolvesTheLoopbackBothWaysAndGivesNothingForNonsense)
{
    EXPECT_EQ(AddressOfHostName(Text(" localhost ")), Text("127.0.0.1"));
    EXPECT_FALSE(HostNameOfAddress(Text("127.0.0.1")).empty());
    EXPECT_EQ(HostNameOfAddress(Text("not an address")), Text());
    EXPECT_EQ(AddressOfHostName(Text()), Text());
}
