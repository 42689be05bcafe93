#include "core/text/CharLength.h"
#include "core/text/TextFileSearch.h"
#include "core/text/TextMarkers.h"
#include "core/text/TextSearch.h"
#include "core/text/TextSplit.h"

#include "support/TextPrinting.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <string_view>

TEST(FindTextFrom, MatchesOnlyAtCharacterBoundaries)
{
    // 說 is D5 66: its second byte is "f" and must not be found as one.
    EXPECT_EQ(FindTextFrom("說f"_t, Text("f")), 3);
    EXPECT_EQ(FindTextFrom("說"_t, Text("f")), -1);
    EXPECT_EQ(FindTextFrom("說"_t, Text("F"), 1, true), -1);
    EXPECT_EQ(FindTextFrom("ab中文ab"_t, Text("ab"), 2), 7);
    EXPECT_EQ(FindTextFrom(Text("abc"), Text("b"), -5), 2);
}

TEST(FindTextFrom, StepsOverFourByteCharactersAndStrayBytesByTheCommonRule)
{
    struct Case {
        const char* label;
        Text text;
        Text what;
        int64_t expected;
    };
    // 😀😁 is 94 39 FC 36 94 39 FC 37; FC 36 94 39 straddles the two and is itself a well-formed
    // four-byte sequence, which a two-byte walk used to find at 3.
    const Case cases[] = {
        {"inside two four-byte characters", "😀😁"_t, Text::FromBytes("\xFC\x36\x94\x39", 4), -1},
        {"a four-byte character whole", "a😀😁"_t, "😁"_t, 6},
        {"after a stray 0x80",
         Text::FromBytes("\x80"
                         "f",
                         2),
         Text("f"), 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindTextFrom(c.text, c.what), c.expected) << c.label;
        EXPECT_EQ(FindTextBackward(c.text, c.what), c.expected) << c.label;
    }
}

TEST(FindTextFrom, FoldsOnlyAsciiLettersWhenIgnoringCase)
{
    EXPECT_EQ(FindTextFrom(Text("xCharSet=UTF-8"), Text("charset=utf-8"), 1, true), 2);
    EXPECT_EQ(FindTextFrom(Text("xCharSet"), Text("charset"), 1, false), -1);
    // Full-width letters are not folded.
    EXPECT_EQ(FindTextFrom("Ａ"_t, "ａ"_t, 1, true), -1);
}

TEST(FindTextFrom, EmptySearchTextGivesOneWhileTextRemains)
{
    EXPECT_EQ(FindTextFrom(Text("abc"), Text(""), 3), 1);
    EXPECT_EQ(FindTextFrom(Text("abc"), Text(""), 4), -1);
    EXPECT_EQ(FindTextFrom(Text(""), Text("")), -1);
}

TEST(FindTextBackward, ReturnsTheLastBoundaryMatch)
{
    EXPECT_EQ(FindTextBackward(Text("a.b.c"), Text(".")), 4);
    EXPECT_EQ(FindTextBackward("x/說f/"_t, Text("/")), 6);
    EXPECT_EQ(FindTextBackward(Text("abc"), Text("/")), -1);
}

// Searches for texts that begin with '.', '/' or a space skip the walk from character to character;
// on random bytes of every kind they find what the walk finds.
TEST(FindTextBackward, TextsThatBeginBelowDigitsMatchWhereTheWalkDoes)
{
    const auto walked = [](std::string_view text, std::string_view what, bool backward) -> int64_t {
        int64_t found = -1;
        for (std::size_t at = 0; at + what.size() <= text.size(); at += CharLengthAt(text, at))
            if (text.substr(at, what.size()) == what) {
                found = static_cast<int64_t>(at) + 1;
                if (!backward)
                    break;
            }
        return found;
    };
    // Lead bytes, both kinds of trail, stray bytes and the searched bytes themselves.
    const unsigned char alphabet[] = {0x81, 0xFE, 0x30, 0x39, 0x40, 0x7F, 0x80, 0xFF, '.', '/', ' ', 'a'};
    // "0" and "9." begin with bytes that can be trails: those must still be walked to.
    const char* const searched[] = {".", "/", " ", "./", ". a", "0", "9."};
    std::mt19937 random(7);
    for (int round = 0; round < 4000; ++round) {
        std::string bytes(random() % 12, '\0');
        for (char& byte : bytes)
            byte = static_cast<char>(alphabet[random() % std::size(alphabet)]);
        for (const char* what : searched) {
            SCOPED_TRACE(::testing::PrintToString(bytes) + " / " + what);
            EXPECT_EQ(FindTextBackward(Text::FromBytes(bytes), Text::FromBytes(what)),
                      walked(bytes, what, true));
            EXPECT_EQ(FindTextFrom(Text::FromBytes(bytes), Text::FromBytes(what)),
                      walked(bytes, what, false));
        }
    }
}

TEST(ReplaceText, ReplacesNonOverlappingOccurrences)
{
    EXPECT_EQ(ReplaceText(Text("aaaa"), Text("aa"), Text("b")), Text("bb"));
    EXPECT_EQ(ReplaceText(Text("aXaxa"), Text("x"), Text("-"), 0, false), Text("a-a-a"));
    EXPECT_EQ(ReplaceText(Text("aXaxa"), Text("x"), Text("-"), 0, true), Text("aXa-a"));
    EXPECT_EQ(ReplaceText(Text("aaa"), Text("a"), Text("b"), 2), Text("bba"));
    EXPECT_EQ(ReplaceText(Text("abc"), Text(""), Text("x")), Text("abc"));
    EXPECT_EQ(ReplaceText("說f"_t, Text("f"), Text("g")), "說g"_t);
}

TEST(TextBetween, FindsMarkersWithoutRegardToCase)
{
    EXPECT_EQ(TextBetween(Text("<HTML><HEAD>x</HEAD>"), Text("<head>"), Text("</head>")), Text("x"));
    EXPECT_EQ(TextBetween(Text("<head>x"), Text("<head>"), Text("</head>")), Text());
    EXPECT_EQ(TextBetween(Text("abc"), Text(""), Text("c")), Text("ab"));
    EXPECT_EQ(TextBetween(Text("abc"), Text("a"), Text("")), Text("bc"));
}

TEST(TextBetweenWithPosition, WalksTagsAndThenReportsUsedUp)
{
    const Text head("<meta a><META b><meta c>");
    int64_t position = 0;
    EXPECT_EQ(TextBetweenWithPosition(head, Text("<meta"), Text(">"), position), Text(" a"));
    EXPECT_EQ(TextBetweenWithPosition(head, Text("<meta"), Text(">"), position), Text(" b"));
    EXPECT_EQ(TextBetweenWithPosition(head, Text("<meta"), Text(">"), position), Text(" c"));
    EXPECT_EQ(TextBetweenWithPosition(head, Text("<meta"), Text(">"), position), Text());
    EXPECT_EQ(position, kTextUsedUp);
    EXPECT_EQ(TextBetweenWithPosition(head, Text("<meta"), Text(">"), position), Text());

    // A second try drops the quotes that '' stands for.
    position = 0;
    EXPECT_EQ(TextBetweenWithPosition(Text("x=ab;"), Text("x=''"), Text(";"), position), Text("ab"));
}

TEST(ContainsAlternatives, AnyOrAllAlternatives)
{
    const Text list = UnescapeQuotes(Text("charset=UTF-8[fg]charset=''UTF-8''[fg]charset='UTF-8'"));
    EXPECT_TRUE(ContainsAlternatives(Text("charset=utf-8"), list, true));
    EXPECT_FALSE(ContainsAlternatives(Text("charset=utf-8"), list, false));
    EXPECT_FALSE(ContainsAlternatives(Text("x"), Text(""), true));
    EXPECT_TRUE(ContainsAlternatives(Text("x"), Text(""), false));
}

TEST(MatchTextAlternatives, AnyModeWholeMatchAndTraditional)
{
    AlternativesOptions any;
    any.anyMode = true;
    Text matched;
    EXPECT_TRUE(MatchTextAlternatives(Text("Report.TXT"), Text("txt|doc"), any, &matched));
    EXPECT_EQ(matched, Text("txt"));
    EXPECT_FALSE(MatchTextAlternatives(Text("Report.TXT"), Text("txt|doc"), AlternativesOptions{}));

    AlternativesOptions whole;
    whole.wholeMatch = true;
    EXPECT_TRUE(MatchTextAlternatives(Text("Report.TXT"), Text("report.txt"), whole));
    whole.ignoreCase = false;
    EXPECT_FALSE(MatchTextAlternatives(Text("Report.TXT"), Text("report.txt"), whole));

    AlternativesOptions traditional;
    traditional.alsoTraditional = true;
    EXPECT_TRUE(MatchTextAlternatives("說明書"_t, "说明"_t, traditional));

    std::vector<Text> presplit;
    AlternativesOptions keep;
    keep.presplit = &presplit;
    int64_t position = 0;
    EXPECT_TRUE(MatchTextAlternatives(Text("abc"), Text("b||c"), keep, nullptr, &position));
    EXPECT_EQ(presplit, (std::vector<Text>{Text("b"), Text(""), Text("c")}));
    EXPECT_EQ(position, 3);
    EXPECT_FALSE(MatchTextAlternatives(Text("abc"), Text("|"), AlternativesOptions{}));
}

TEST(ReplaceMany, ReplacesItemByItemOnTheRunningResult)
{
    EXPECT_EQ(ReplaceMany(Text("abc"), Text("a|b"), Text("b|x")), Text("xxc"));
    EXPECT_EQ(ReplaceMany(Text("abc"), Text("a|b"), Text("z"), false, true), Text("zzc"));
    EXPECT_EQ(ReplaceMany(Text("abc"), Text("a|b"), Text("z"), false, false), Text("zc"));
    EXPECT_EQ(ReplaceMany(Text("ABa"), Text("a"), Text("-"), true), Text("AB-"));
    EXPECT_EQ(ReplaceMany(Text("aaa"), Text("a"), Text("-"), false, false, Text(""), 2), Text("--a"));
}

TEST(SplitText, KeepsInnerEmptyPiecesAndNeverSplitsACharacter)
{
    std::vector<Text> items;
    SplitToPaddedArray(items, Text("a,b"), Text(","), 4);
    EXPECT_EQ(items, (std::vector<Text>{Text("a"), Text("b"), Text(), Text()}));
    SplitToPaddedArray(items, Text("a,,b"));
    EXPECT_EQ(items, (std::vector<Text>{Text("a"), Text(), Text("b")}));
    SplitToPaddedArray(items, Text("a,b,"), Text(""));
    EXPECT_EQ(items, (std::vector<Text>{Text("a"), Text("b")}));
    EXPECT_TRUE(SplitText(Text(""), Text(",")).empty());
    EXPECT_EQ(SplitText(Text("a,b"), Text("")), std::vector<Text>{Text("a,b")});
    // 這 is DF 40 ("@"): it is not a separator.
    EXPECT_EQ(SplitText("x這@y"_t, Text("@")), (std::vector<Text>{"x這"_t, Text("y")}));
    EXPECT_TRUE(IsTrueText("真"_t));
    EXPECT_FALSE(IsTrueText("假"_t));
}

TEST(FindTextInFile, GivesFileOffsetsLineByLine)
{
    auto file = std::make_unique<LineFile>(Text("abc\r\nxyz\nqq"));
    EXPECT_EQ(FindTextInFile(file, Text("abc")), 0);
    EXPECT_EQ(FindTextInFile(file, Text("Y"), 0, true), 6);
    EXPECT_EQ(FindTextInFile(file, Text("q"), 9), 9);
    EXPECT_EQ(FindTextInFile(file, Text("c\r\nx")), -1);  // never across a line break
    EXPECT_EQ(FindTextInFile(file, Text("abc"), 1, false, true), -1);
    EXPECT_EQ(file, nullptr);
}

TEST(CountTextInFile, CountsOccurrencesOrLines)
{
    auto file = std::make_unique<LineFile>(Text("aaaa\r\nbab\r\nc"));
    EXPECT_EQ(CountTextInFile(file, Text("aa")), 2);
    EXPECT_EQ(CountTextInFile(file, Text("A"), true), 5);
    EXPECT_EQ(CountTextInFile(file, Text("\r\n")), 3);
    EXPECT_EQ(CountTextInFile(file, Text("")), 0);  // an empty text must not loop
    EXPECT_EQ(CountTextInFile(file, Text("b"), false, true), 2);
    EXPECT_EQ(file, nullptr);
}
