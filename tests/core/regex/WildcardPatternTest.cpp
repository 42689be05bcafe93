#include "core/regex/WildcardPattern.h"

#include "support/TextPrinting.h"

#include <gtest/gtest.h>

TEST(WildcardToPattern, EscapesThenTurnsWildcardsIntoPatterns)
{
    EXPECT_EQ(WildcardToPattern(Text("*.txt")), Text(".*\\.txt"));
    EXPECT_EQ(WildcardToPattern(Text("a?c")), Text("a.?c"));
    EXPECT_EQ(WildcardToPattern(Text("a|b")), Text("a|b"));
    EXPECT_EQ(WildcardToPattern(Text("C:\\a")), Text("C:\\\\a"));
    EXPECT_EQ(WildcardToPattern(Text("[1]")), Text("\\[1\\]"));
    EXPECT_EQ(WildcardToPattern(Text("a-b=(c)\"")), Text("a\\-b\\=\\(c\\)\\\""));
    // 這 ends in 40 ("@") and 說 in 66 ("f"): never treated as characters of their own.
    EXPECT_EQ(WildcardToPattern("說這*"_t), "說這.*"_t);
}

TEST(Escapes, EachListOfSpecialCharacters)
{
    EXPECT_EQ(EscapeAll(Text("a|b")), Text("a\\|b"));
    EXPECT_EQ(EscapeNoBar(Text("a|b")), Text("a|b"));
    EXPECT_EQ(EscapeNoParens(Text("(x)")), Text("(x)"));
    EXPECT_EQ(EscapeAll(Text("\\^$+.{}[]=()?*|\"")),
              Text("\\\\\\^\\$\\+\\.\\{\\}\\[\\]\\=\\(\\)\\?\\*\\|\\\""));
    EXPECT_EQ(EscapeNoParens(Text("a.b*(c)|d")), Text("a\\.b\\*(c)|d"));
}

TEST(WildcardToPattern, ABrokenLeadByteDoesNotHideTheWildcardAfterIt)
{
    struct Case {
        const char* label;
        Text wildcard;
        Text pattern;
    };
    const Case cases[] = {
        {"stray 0x80", Text::FromBytes("\x80*", 2), Text::FromBytes("\x80.*", 3)},
        {"lead byte before a dot", Text::FromBytes("\xD6.", 2), Text::FromBytes("\xD6\\.", 3)},
        {"four-byte character", "😀?"_t, "😀.?"_t},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WildcardToPattern(c.wildcard), c.pattern) << c.label;
}
