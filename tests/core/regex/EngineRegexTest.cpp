#include "core/regex/EngineRegex.h"

#include "support/TextPrinting.h"

#include <gtest/gtest.h>

TEST(EngineRegex, StoresMatchesWithStartAndEnd)
{
    EngineRegex regex;
    ASSERT_TRUE(regex.Compile(Text("(\\d+)-(\\d+)")));
    EXPECT_EQ(regex.MatchAll(Text("a1-22b333-4")), 2);
    int start = -1, end = -1;
    EXPECT_EQ(regex.MatchTextAt(2, &start, &end), Text("333-4"));
    EXPECT_EQ(start, 6);
    EXPECT_EQ(end, 11);
    EXPECT_EQ(regex.GroupTextAt(1, 2, &start, &end), Text("22"));
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 5);
    EXPECT_EQ(regex.GroupTextAt(1, 3), Text(""));
    EXPECT_EQ(regex.FirstMatchGroupCount(), 2);

    start = end = -7;
    EXPECT_EQ(regex.MatchTextAt(3, &start, &end), "匹配索引超出范围。匹配总数：2，当前匹配索引：3"_t);
    EXPECT_EQ(regex.GroupTextAt(0, 1), "匹配索引超出范围。匹配总数：2，当前匹配索引：0"_t);
    EXPECT_EQ(start, -7);

    EngineRegex copy = regex.Clone();
    EXPECT_EQ(regex.MatchAll(Text("none")), 0);
    EXPECT_EQ(regex.FirstMatchGroupCount(), 0);
    EXPECT_EQ(copy.MatchTextAt(1), Text("1-22"));
}

TEST(EngineRegex, PositionsCountUtf16Units)
{
    EngineRegex regex;
    ASSERT_TRUE(regex.Compile(Text("(\\d+)-(\\d+)")));
    ASSERT_EQ(regex.MatchAll("中a1-2"_t), 1);
    int start = -1;
    regex.MatchTextAt(1, &start);
    EXPECT_EQ(start, 2);
}

TEST(EngineRegex, MatchAllStopsAtAnEmptyMatch)
{
    EngineRegex regex;
    ASSERT_TRUE(regex.Compile(Text("x*")));
    EXPECT_EQ(regex.MatchAll(Text("abc")), 0);
    ASSERT_TRUE(regex.Compile(Text("\\d*")));
    EXPECT_EQ(regex.MatchAll(Text("12a3")), 1);
}

TEST(EngineRegex, ReplaceCountsAndSyntax)
{
    EngineRegex regex;
    ASSERT_TRUE(regex.Compile(Text("\\d")));
    EXPECT_EQ(regex.Replace(Text("a1b2"), Text("#")), Text("a#b#"));
    EXPECT_EQ(regex.Replace(Text("a1b2"), Text("#"), -1), Text("a#b#"));
    EXPECT_EQ(regex.Replace(Text("a1b2"), Text("#"), 0), Text("a1b2"));
    EngineRegexFlags once;
    once.replaceAll = false;
    ASSERT_TRUE(regex.Compile(Text("\\d"), once));
    EXPECT_EQ(regex.Replace(Text("a1b2"), Text("#")), Text("a#b2"));
    EXPECT_EQ(regex.Replace(Text("a1b2"), Text("#"), -1), Text("a#b#"));

    ASSERT_TRUE(regex.Compile(Text("(?<year>\\d{4})-(\\d\\d)")));
    EXPECT_EQ(regex.Replace(Text("on 2021-07."), Text("${year}/$2 [$0|$&] ${2}$$ $`|$' $9")),
              Text("on 2021/07 [2021-07|2021-07] 07$ on |. $9."));
}

TEST(EngineRegex, ResumableSearch)
{
    EngineRegex regex;
    ASSERT_TRUE(regex.Compile(Text("(\\d)(\\d)")));
    EXPECT_EQ(regex.FirstMatch(Text("x12y34"), 2), Text("2"));
    EXPECT_EQ(regex.NextMatch(1), Text("3"));
    EXPECT_EQ(regex.NextMatch(), Text(""));
    EXPECT_EQ(regex.FirstMatch(Text("x12y34"), 0, 3), Text("34"));
    EXPECT_EQ(regex.FirstMatch(Text("x12y34"), 5), Text(""));
    EXPECT_EQ(regex.MatchCount(), 0);  // the stored list is not touched
}

TEST(EngineRegex, FlagsAndLineEnds)
{
    EngineRegex regex;
    EXPECT_EQ(EngineRegex::OptionValue(EngineRegexFlags{}), 10);
    EngineRegexFlags all{true, true, true, true, true, true, false};
    EXPECT_EQ(EngineRegex::OptionValue(all), 47);

    ASSERT_TRUE(regex.Compile(Text("^b$")));  // multiline by default, CR LF is a line end
    EXPECT_EQ(regex.MatchAll(Text("a\r\nb\r\nc")), 1);
    EngineRegexFlags plain{false, false, true, false, false, false, false};
    ASSERT_TRUE(regex.Compile(Text("^b$"), plain));
    EXPECT_EQ(regex.MatchAll(Text("a\r\nb\r\nc")), 0);
    ASSERT_TRUE(regex.Compile(Text("A"), plain));
    EXPECT_EQ(regex.MatchAll(Text("a")), 0);

    EngineRegexFlags dotAll;
    dotAll.singleLine = true;
    ASSERT_TRUE(regex.Compile(Text("a.b"), dotAll));
    EXPECT_EQ(regex.MatchAll(Text("a\nb")), 1);
    EngineRegexFlags extended;
    extended.extended = true;
    ASSERT_TRUE(regex.Compile(Text("a b # note"), extended));
    EXPECT_EQ(regex.MatchAll(Text("ab")), 1);

    // The assistant's line-end correction pattern: lone CR or LF become CR LF.
    ASSERT_TRUE(regex.Compile(Text("\\r(?!\\n)|(?<!\\r)\\n"),
                              EngineRegexFlags{false, false, true, false, false, false, false}));
    EXPECT_EQ(regex.Replace(Text("a\rb\nc\r\nd"), Text("\r\n")), Text("a\r\nb\r\nc\r\nd"));
}

TEST(EngineRegex, PatternsThatDoNotCompileFindNothing)
{
    EngineRegex regex;
    EXPECT_FALSE(regex.Compile(Text("(unclosed")));
    EXPECT_EQ(regex.GetPattern(), Text("(unclosed"));
    EXPECT_EQ(regex.MatchAll(Text("unclosed")), 0);
    EXPECT_EQ(regex.FirstMatch(Text("unclosed")), Text(""));
    EXPECT_EQ(regex.Replace(Text("unclosed"), Text("x")), Text("unclosed"));
    EngineRegexFlags backwards;
    backwards.rightToLeft = true;
    EXPECT_FALSE(regex.Compile(Text("a"), backwards));
    EXPECT_EQ(regex.MatchAll(Text("a")), 0);
    EXPECT_EQ(EngineRegex().GetPattern(), Text(""));
}

// A pattern that backtracks without end is cut off by the engine's match limit, and says so; a
// pattern that merely finds nothing does not.
TEST(EngineRegex, ReportsWhenTheMatchLimitCutsASearchOff)
{
    const Text thirtyAs = Text::FromBytes(std::string(30, 'a'));
    struct Case {
        const char* pattern;
        bool limit;
    };
    for (const Case& c : {Case{"(a+)+[bc]", true}, Case{"(a+)+b", false}, Case{"a+", false}}) {
        EngineRegex regex;
        ASSERT_TRUE(regex.Compile(Text::FromUtf8(c.pattern)));
        regex.MatchAll(thirtyAs);
        EXPECT_EQ(regex.LimitReached(), c.limit) << c.pattern;
        regex.Replace(thirtyAs, Text("x"));
        EXPECT_EQ(regex.LimitReached(), c.limit) << c.pattern;
    }
}
