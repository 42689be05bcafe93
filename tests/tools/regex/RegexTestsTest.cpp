#include "tools/regex/RegexTests.h"

#include "support/Concatenated.h"

#include <gtest/gtest.h>

namespace {

struct Row {
    int number;
    std::string match;
    std::vector<std::string> groups;
};

std::vector<Row> Rows(const ExtractOutcome& outcome)
{
    std::vector<Row> rows;
    for (const ExtractRow& row : outcome.rows) {
        Row r{row.number, row.match.ToUtf8(), {}};
        for (const Text& g : row.groups)
            r.groups.push_back(g.ToUtf8());
        rows.push_back(r);
    }
    return rows;
}

bool operator==(const Row& a, const Row& b)
{
    return a.number == b.number && a.match == b.match && a.groups == b.groups;
}

RegexRunOptions Options(bool replaceAll = true, bool fixLineEnds = false)
{
    RegexRunOptions options;
    options.multiline = true;
    options.replaceAll = replaceAll;
    options.fixLineEnds = fixLineEnds;
    return options;
}

}  // namespace

TEST(RegexExtractTest, ListsEveryExpressionsMatchesWithTheirGroups)
{
    struct Case {
        const char* patterns;
        const char* sample;
        std::vector<Row> rows;
        int total;
        int lastGroups;
        int widestGroups;
    };
    const Case cases[] = {
        // an empty middle piece is skipped, trailing bars are stripped, numbers start again at 1
        {"a<#zk#><#zk#>b|||", "ab", {{1, "a", {}}, {1, "b", {}}}, 2, 0, 0},
        {"z", "abc", {}, 0, 0, 0},
        // an empty match where the search starts ends the collection
        {"x*", "abc", {}, 0, 0, 0},
        // two groups, then one: the list keeps the wider column count
        {"(\\d)(\\d)<#zk#>(b)",
         "12 34 b",
         {{1, "12", {"1", "2"}}, {2, "34", {"3", "4"}}, {1, "b", {"b"}}},
         3,
         1,
         2},
        {"|||", "abc", {}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const ExtractOutcome outcome =
            RunExtractTest(Text::FromUtf8(c.patterns), Text::FromUtf8(c.sample), Options());
        EXPECT_EQ(Rows(outcome), c.rows) << c.patterns;
        EXPECT_EQ(outcome.total, c.total) << c.patterns;
        EXPECT_EQ(outcome.lastGroupCount, c.lastGroups) << c.patterns;
        EXPECT_EQ(outcome.widestGroupCount, c.widestGroups) << c.patterns;
        EXPECT_FALSE(outcome.limitReached);
    }
}

TEST(RegexExtractTest, LineEndCorrectionMakesEveryLineEndCrLf)
{
    EXPECT_EQ(FixLineEnds(Text("a\rb\nc\r\nd\n\re")), Text("a\r\nb\r\nc\r\nd\r\n\r\ne"));
    // "$" then CR LF finds every line end only once the lone CR and LF are corrected.
    const Text sample("1\r2\n3\r\n");
    EXPECT_EQ(RunExtractTest(Text("\\d\\r\\n"), sample, Options(true, false)).total, 1);
    EXPECT_EQ(RunExtractTest(Text("\\d\\r\\n"), sample, Options(true, true)).total, 3);
}

TEST(RegexExtractTest, AnExpressionCutOffByTheMatchLimitIsReported)
{
    const Text sample = Text::FromBytes(std::string(30, 'a'));
    const ExtractOutcome cut = RunExtractTest(Text("a<#zk#>(a+)+[bc]"), sample, Options());
    EXPECT_TRUE(cut.limitReached);
    EXPECT_EQ(cut.total, 30);  // the rows of the first expression stand
    EXPECT_FALSE(RunExtractTest(Text("(a+)+b"), sample, Options()).limitReached);
    EXPECT_TRUE(RunReplaceTest(Text("(a+)+[bc]"), Text("x"), sample, Options()).limitReached);
}

TEST(RegexReplaceTest, ChainsThePairsOnTheTextSoFar)
{
    struct Case {
        const char* patterns;
        const char* replacements;
        bool replaceAll;
        const char* sample;
        const char* result;
    };
    const Case cases[] = {
        {"a<#zk#>b", "b<#zk#>c", false, "aaa",
         "caa"},  // first match only; the second sees the first's result
        {"a<#zk#>b", "b<#zk#>c", true, "aab", "ccc"},
        {"1<#zk#>2<#zk#>3", "x", true, "123123", "xx"},  // missing replacements are empty
        {"(\\d)(\\d)", "$2$1<#zk#>surplus", true, "12 34", "21 43"},
        {"<#zk#>a", "ignored<#zk#>b", true, "aa", "bb"},  // an empty piece keeps its place
    };
    for (const Case& c : cases) {
        RegexRunOptions options = Options(c.replaceAll);
        EXPECT_EQ(RunReplaceTest(Text::FromUtf8(c.patterns), Text::FromUtf8(c.replacements),
                                 Text::FromUtf8(c.sample), options)
                      .text,
                  Text::FromUtf8(c.result))
            << c.patterns;
    }
}

TEST(RegexCopyFormat, ReplacesTokensFromTheHighestGroupDown)
{
    std::vector<Text> groups;
    for (int g = 1; g <= 10; ++g)
        groups.push_back(Text::FromBytes(Concatenated("g", std::to_string(g))));
    struct Case {
        const char* format;
        const char* line;
    };
    const Case cases[] = {
        {"##:#1", "7:g1"}, {"#10|#1|#0", "g10|g1|m"},
        {"#0", "m"},       {"#11", "g11"},  // "#11" is no group here: "#1" takes its first two characters
        {"[##]", "[7]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatMatchLine(NumberTokenFormat(Text::FromUtf8(c.format)), Text("7"), Text("m"), groups),
                  Text::FromUtf8(c.line))
            << c.format;
}

TEST(RegexCopyFormat, StripTrailingBarsRemovesOnlyTheEnd)
{
    for (const auto& [in, out] : std::vector<std::pair<const char*, const char*>>{
             {"a|b|||", "a|b"}, {"|", ""}, {"a", "a"}, {"|a", "|a"}}) {
        Text pattern(Text::FromUtf8(in));
        StripTrailingBars(pattern);
        EXPECT_EQ(pattern, Text::FromUtf8(out)) << in;
    }
}
