#include "net/links/LinkExtraction.h"
#include "net/links/LinkRuleSchemes.h"

#include <gtest/gtest.h>

TEST(LinkRuleSchemes, StoredTextReadsAndWritesBack)
{
    const Text stored = "甲|*|a(b)|*|真|*|假|*|真|*|1|nr|乙|*|x"_t;
    const std::vector<LinkRuleScheme> schemes = ParseLinkRuleSchemes(stored);
    ASSERT_EQ(schemes.size(), 2u);
    EXPECT_EQ(schemes[0], (LinkRuleScheme{"甲"_t, Text("a(b)"), true, false, true, Text("1")}));
    // Missing trailing fields are empty, and an empty boolean is false.
    EXPECT_EQ(schemes[1], (LinkRuleScheme{"乙"_t, Text("x"), false, false, false, Text()}));
    EXPECT_EQ(JoinLinkRuleSchemes(schemes), "甲|*|a(b)|*|真|*|假|*|真|*|1|nr|乙|*|x|*|假|*|假|*|假|*|"_t);
    EXPECT_TRUE(ParseLinkRuleSchemes(Text()).empty());
    EXPECT_EQ(JoinLinkRuleSchemes({}), Text());
    EXPECT_EQ(ParseLinkRuleSchemes(BuiltInLinkRuleSchemes()).size(), 3u);
}

TEST(LinkCollector, AnAddressCountsOnceWhateverItsLetterCaseButOnlyAsAWholeLine)
{
    LinkCollector collected;
    EXPECT_TRUE(collected.Add(Text("http://a/clip12.mp4\r\n")));
    EXPECT_FALSE(collected.Add(Text("HTTP://A/CLIP12.mp4\r\n")));
    EXPECT_TRUE(collected.Add(Text("12.mp4\r\n")));  // the end of an earlier line is an address of its own
    EXPECT_TRUE(collected.Add(Text("http://a/clip12.mp\r\n")));
}

TEST(LinkSources, LocalFilesAreAbsolutePaths)
{
    for (const char* local : {"/srv/a.htm", "~/a.htm"})
        EXPECT_TRUE(IsLocalLinkSource(Text::FromUtf8(local))) << local;
    for (const char* web : {"http://a/b", "www.example.com/a", "\\\\server\\share\\a.htm", "C:\\a.htm"})
        EXPECT_FALSE(IsLocalLinkSource(Text::FromUtf8(web))) << web;
}
