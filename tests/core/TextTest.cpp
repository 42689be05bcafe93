#include "core/text/Text.h"

#include <gtest/gtest.h>

TEST(Text, ChineseLiteralBecomesGbkBytes)
{
    // 中 is D6 D0 and 文 is CE C4 in GBK, and so in GB18030.
    EXPECT_EQ("中文"_t.bytes(), "\xD6\xD0\xCE\xC4");
    EXPECT_EQ("真"_t.bytes(), "\xD5\xE6");
    EXPECT_EQ(Text("abc").bytes(), "abc");
}

TEST(Text, CharactersOutsideGbkSurviveTheRoundTrip)
{
    // é, ß, a CJK extension B character and an emoji: four-byte GB18030 sequences or GBK-less
    // characters that a GBK-only store would turn into "?".
    const std::string utf8 = "caf\xC3\xA9 \xC3\x9F \xF0\xA0\x80\x80 \xF0\x9F\x98\x80 Zelk\xC2\xB7";
    Text t = Text::FromUtf8(utf8);
    EXPECT_EQ(t.ToUtf8(), utf8);
    EXPECT_EQ(Text::FromQString(t.toQString()), t);
    EXPECT_EQ(t.toQString(), QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

TEST(Text, InvalidInputIsReportedOrReplaced)
{
    const std::string badUtf8 =
        "a\xFF"
        "b";
    EXPECT_FALSE(Text::TryFromUtf8(badUtf8).has_value());
    EXPECT_EQ(Text::FromUtf8(badUtf8), Text("a?b"));

    Text truncated = Text::FromBytes("\xD6", 1);  // half of a double-byte character
    EXPECT_FALSE(truncated.TryToUtf8().has_value());
    EXPECT_EQ(truncated.ToUtf8(), "?");
}

TEST(Text, ComparesAndConcatenatesBytes)
{
    Text a = "主名"_t + Text(".") + "副名"_t;
    EXPECT_EQ(a.size(), 9u);
    EXPECT_TRUE(a.startsWith("主名"_t));
    EXPECT_TRUE(a.endsWith("副名"_t));
    EXPECT_EQ(a.find(Text(".")), 4u);
    EXPECT_TRUE(Text("abc") == "abc");
    EXPECT_LT(Text("abc"), Text("abd"));
}
