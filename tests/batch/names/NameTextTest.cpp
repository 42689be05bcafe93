#include "batch/names/FileNameText.h"
#include "batch/names/NameColumnReaders.h"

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

TEST(NameColumnReaders, CommonPanelIntoItsRecord)
{
    PanelValues panel;
    panel.SetChecked("选择框改主名"_t, true)
        .SetIndex("组合框主名"_t, 1)
        .SetText("编辑框新主名"_t, Text("x"))
        .SetText("编辑框初始"_t, Text("7"))
        .SetText("编辑框间隔"_t, Text("2abc"))
        .SetChecked("选择框指定位置"_t, true)
        .SetEnabled("选择框指定位置"_t, false)
        .SetText("编辑框附加内容"_t, Text("z"));
    NameColumnSettings settings;
    ASSERT_TRUE(ReadNameColumnSettings(ColumnId::Common, panel, settings));
    const CommonRenameSettings& s = settings.common;
    EXPECT_TRUE(s.inUse);
    EXPECT_EQ(s.mainNameMode, 1);
    ASSERT_TRUE(s.numbering.has_value());
    EXPECT_EQ(s.numbering->start, 7);
    EXPECT_EQ(s.numbering->current, 7);
    EXPECT_EQ(s.numbering->step, 2);
    EXPECT_FALSE(s.numbering->atPosition) << "a disabled box does not count";
    EXPECT_TRUE(s.numbering->appendText.empty()) << "its box is not ticked";

    panel.SetIndex("组合框主名"_t, 2);
    NameColumnSettings custom;
    ReadNameColumnSettings(ColumnId::Common, panel, custom);
    EXPECT_FALSE(custom.common.numbering.has_value());
}

TEST(NameColumnReaders, WildcardBuildsPatternAndTemplate)
{
    PanelValues panel;
    panel.SetText("编辑框通配"_t, Text("* - *.mp3")).SetText("编辑框结果"_t, Text("*2 - *1.mp3"));
    WildcardRenameSettings s;
    ReadWildcardColumnSettings(panel, s);
    EXPECT_EQ(s.pattern, Text("(.*) - (.*)\\.mp3"));
    EXPECT_EQ(s.resultTemplate, Text("$2 - $1.mp3"));
    EXPECT_EQ(s.regex.Replace(Text("A - B.mp3"), s.resultTemplate), Text("B - A.mp3"));
}

TEST(NameColumnReaders, ReplaceCountAndRegex)
{
    PanelValues panel;
    panel.SetText("编辑框欲替换"_t, Text("(\\d+)"))
        .SetChecked("选择框使用正则"_t, true)
        .SetText("编辑框替换数"_t, Text("0"));
    ReplaceRenameSettings s;
    ReadReplaceColumnSettings(panel, s);
    EXPECT_EQ(s.count, -1);
    EXPECT_EQ(s.regex.Replace(Text("a12b34"), Text("[$1]")), Text("a[12]b34")) << "global is off";
}
