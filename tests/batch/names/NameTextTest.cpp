#include "batch/names/FileNameText.h"
#include "naming/rules/NameColumnSettings.h"

#include <gtest/gtest.h>

TEST(SanitiseFileName, MakesEveryIllegalCharacterLegal)
{
    struct Case {
        Text in;
        Text out;
    };
    const Case cases[] = {
        {Text("a:b?c"), "a：b？c"_t},
        {Text("\\/:*?|<>"), "＼／：＊？｜＜＞"_t},
        {Text("say \"hi\""), Text("say hi")},
        {Text("one\r\ntwo\rthree\nfour\tfive"), Text("onetwothreefourfive")},
        {"中文名"_t, "中文名"_t},
        {"😀:"_t, "😀："_t},
        // A lead byte without a valid trail, or a stray 0x80, does not hide the byte after it.
        {Text::FromBytes("\xD6:", 2), Text::FromBytes(std::string("\xD6") + "："_t.bytes())},
        {Text::FromBytes("\x80?", 2), Text::FromBytes(std::string("\x80") + "？"_t.bytes())},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SanitiseFileName(c.in), c.out) << c.in.ToUtf8();
    // A double-byte character whose second byte has the value of "\" or "|" stays whole.
    const Text trailBytes = Text::FromBytes(std::string("\x81\x5c\x81\x7c", 4));
    EXPECT_EQ(SanitiseFileName(trailBytes), trailBytes);
    EXPECT_TRUE(IsSafeFileName(trailBytes));
    EXPECT_EQ(SanitiseFileName(Text("  x  "), false, true), Text("x"));
    EXPECT_EQ(SanitiseFileName(Text::FromBytes(std::string(250, 'a')), true).size(), 200u);
}

TEST(IsSafeFileName, RefusesWhatWouldNotStayOneName)
{
    for (const Text& bad :
         {Text("."), Text(".."), Text("a/b"), Text("a\\b"), Text("a\nb"), Text("a\rb"),
          Text::FromBytes(std::string("a\0b", 3)), Text::FromBytes("\xD6/", 2), Text::FromBytes("\x80\\", 2)})
        EXPECT_FALSE(IsSafeFileName(bad)) << bad.ToUtf8();
    for (const Text& good : {Text("a.b"), Text("..a"), Text("a..")})
        EXPECT_TRUE(IsSafeFileName(good));
}

TEST(NameSettingsPreparation, CommonStartsItsNumberingAndDropsWhatIsOff)
{
    NumberingSettings numbering{.start = 7, .step = 2, .append = false, .appendText = Text("z")};
    CommonRenameSettings s{.changeMainName = true,
                           .mainNameMode = CommonRenameSettings::MainName::TemplateAndNumber,
                           .mainNameTemplate = Text("x"),
                           .numbering = numbering};
    s.PrepareForRun();
    EXPECT_EQ(s.mainNameMode, CommonRenameSettings::MainName::TemplateAndNumber);
    ASSERT_TRUE(s.numbering.has_value());
    EXPECT_EQ(s.numbering->start, 7);
    EXPECT_EQ(s.numbering->current, 7);
    EXPECT_EQ(s.numbering->step, 2);
    EXPECT_TRUE(s.numbering->appendText.empty()) << "its box is not ticked";

    CommonRenameSettings custom{.changeMainName = true,
                                .mainNameMode = CommonRenameSettings::MainName::TemplateOnly,
                                .numbering = numbering};
    custom.PrepareForRun();
    EXPECT_FALSE(custom.numbering.has_value());
    CommonRenameSettings none{.changeMainName = true};
    none.PrepareForRun();
    ASSERT_TRUE(none.numbering.has_value()) << "the old main name and a number, all zero";
    EXPECT_EQ(none.numbering->step, 0);
}

TEST(NameSettingsPreparation, WildcardBuildsPatternAndTemplate)
{
    WildcardRenameSettings s{.wildcard = Text("* - *.mp3"), .resultByStar = Text("*2 - *1.mp3")};
    s.PrepareForRun();
    EXPECT_EQ(s.pattern, Text("(.*) - (.*)\\.mp3"));
    EXPECT_EQ(s.resultTemplate, Text("$2 - $1.mp3"));
    EXPECT_EQ(s.regex.Replace(Text("A - B.mp3"), s.resultTemplate), Text("B - A.mp3"));
}

TEST(NameSettingsPreparation, ReplaceCountAndRegex)
{
    ReplaceRenameSettings s{.findText = Text("(\\d+)"), .count = 0, .useRegex = true};
    s.PrepareForRun();
    EXPECT_EQ(s.count, -1);
    EXPECT_EQ(s.regex.Replace(Text("a12b34"), Text("[$1]")), Text("a[12]b34")) << "global is off";
}
