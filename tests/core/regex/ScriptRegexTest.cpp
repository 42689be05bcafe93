#include "core/regex/ScriptRegex.h"

#include "support/TextPrinting.h"

#include <gtest/gtest.h>

TEST(ScriptRegex, CreateDefaultsToIgnoreCaseMultilineGlobal)
{
    ScriptRegex regex;
    ASSERT_TRUE(regex.Create(Text("^a")));
    EXPECT_EQ(regex.Execute(Text("A\nb\na")), 2);
    EXPECT_EQ(regex.GetPattern(), Text("^a"));
    EXPECT_EQ(regex.Replace(Text("A\na"), Text("x")), Text("x\nx"));
}

TEST(ScriptRegex, MatchesSubMatchesAndPositions)
{
    ScriptRegex regex;
    ASSERT_TRUE(regex.Create(Text("(\\d+)(x)?")));
    ASSERT_EQ(regex.Execute("中12 ab 345x"_t), 2);
    EXPECT_EQ(regex.MatchText(1), Text("12"));
    EXPECT_EQ(regex.SubMatchText(2, 2), Text("x"));
    EXPECT_EQ(regex.SubMatchText(1, 2), Text(""));  // took no part
    EXPECT_EQ(regex.FirstMatchSubMatchCount(), 2);
    int position = -1;
    EXPECT_EQ(regex.MatchTextAt(1, &position), Text("12"));
    EXPECT_EQ(position, 1);  // 中 counts one unit
    EXPECT_EQ(regex.SubMatchTextAt(2, 1, &position), Text("345"));
    EXPECT_EQ(position, 7);  // the position of match 2, not of its sub-match
    EXPECT_EQ(regex.MatchText(3), Text(""));
    EXPECT_EQ(regex.SubMatchText(1, 9), Text(""));

    ScriptRegex copy = regex.Clone();
    EXPECT_EQ(regex.Execute(Text("none")), 0);
    EXPECT_EQ(regex.FirstMatchSubMatchCount(), 0);
    EXPECT_EQ(copy.MatchText(2), Text("345x"));
}

TEST(ScriptRegex, NonGlobalFindsAtMostOneMatch)
{
    ScriptRegex regex;
    ASSERT_TRUE(regex.Create(Text("a"), {.ignoreCase = false, .multiline = false, .global = false}));
    EXPECT_EQ(regex.Execute(Text("aAa")), 1);
    EXPECT_EQ(regex.Replace(Text("aAa"), Text("x")), Text("xAa"));
    ASSERT_TRUE(regex.Create(Text("a"), {.ignoreCase = false, .multiline = false, .global = true}));
    EXPECT_EQ(regex.Replace(Text("aAa"), Text("x")), Text("xAx"));
}

TEST(ScriptRegex, DotMatchesEverythingButLineFeed)
{
    // The script engines' "." excludes only LF; a CR is an ordinary character to it.
    ScriptRegex regex;
    ASSERT_TRUE(regex.Create(Text("a.b")));
    EXPECT_EQ(regex.Execute(Text("a\rb a\nb")), 1);
    EXPECT_EQ(regex.MatchText(1), Text("a\rb"));
}

TEST(ScriptRegex, PatternsThatDoNotCompileFindNothing)
{
    ScriptRegex regex;
    EXPECT_FALSE(regex.Create(Text("a(b")));
    EXPECT_FALSE(regex.IsCompiled());
    EXPECT_EQ(regex.Execute(Text("a(b")), 0);
    EXPECT_EQ(regex.Replace(Text("a(b"), Text("x")), Text("a(b"));
    EXPECT_EQ(regex.MatchText(1), Text(""));
    EXPECT_FALSE(regex.Create(Text("[z-a]")));
    EXPECT_FALSE(regex.Create(Text("*")));
    regex.Release();
    EXPECT_EQ(regex.GetPattern(), Text(""));
}

TEST(ScriptRegex, WildcardPatternsMatchFileNames)
{
    ScriptRegex regex;
    ASSERT_TRUE(regex.Create(Text("^(") + ScriptRegex::WildcardToPattern(Text("*.txt|a?c")) + Text(")$")));
    EXPECT_EQ(regex.Execute(Text("notes.TXT")), 1);
    ASSERT_TRUE(regex.Create(ScriptRegex::WildcardToPattern(Text("a?c"))));
    EXPECT_EQ(regex.Execute(Text("ac")), 1);
}

TEST(ScriptRegex, DeepRepetitionOverALongTextStillMatches)
{
    std::string subject;
    for (int i = 0; i < 200000; ++i)
        subject += (i % 2) ? 'a' : 'b';
    ScriptRegex regex;
    ASSERT_TRUE(regex.Create(Text("^(a|b)*$"), {.ignoreCase = false, .multiline = false, .global = false}));
    EXPECT_EQ(regex.Execute(Text::FromBytes(subject)), 1);
}

// A back reference to a group that took no part matches the empty text, as in the script engines:
// it neither fails the match nor makes the pattern invalid.
TEST(ScriptRegex, BackReferenceToAGroupThatTookNoPartMatchesEmpty)
{
    struct Case {
        const char* pattern;
        const char* subject;
        const char* match;  // the first match; nullptr when there is none
    };
    const Case cases[] = {
        {"(another)?(\\1+)test", "hello world test", "test"},
        {"(a)?\\1b", "xb", "b"},
        {"(a)|b\\1", "b", "b"},
        {"(?:(a)|b)\\1c", "bc aac", "bc"},
        {"(a)?x\\1", "axa", "axa"},  // a group that took part still must match its text
        {"(a)\\1", "ab", nullptr},
    };
    for (const Case& c : cases) {
        ScriptRegex regex;
        ASSERT_TRUE(regex.Create(Text::FromUtf8(c.pattern), {.ignoreCase = false})) << c.pattern;
        const int count = regex.Execute(Text::FromUtf8(c.subject));
        if (!c.match) {
            EXPECT_EQ(count, 0) << c.pattern;
            continue;
        }
        ASSERT_GE(count, 1) << c.pattern;
        EXPECT_EQ(regex.MatchText(1), Text::FromUtf8(c.match)) << c.pattern;
    }
    ScriptRegex regex;
    ASSERT_TRUE(regex.Create(Text("(another)?(\\1+)test")));
    EXPECT_EQ(regex.Replace(Text("hello world test"), Text("[$2]")), Text("hello world []"));
}
