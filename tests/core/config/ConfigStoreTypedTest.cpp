// Typed values of the current section and byte values, through the file on disk.
#include "core/config/StoredDateTime.h"

#include "ConfigTestSupport.h"
#include "support/Concatenated.h"

#include <gtest/gtest.h>

namespace {

using TypedValues = IniFileTest;

TEST_F(TypedValues, StoredFormsInTheFile)
{
    OpenWith("");
    store.SetSection(U("主界面"));
    EXPECT_TRUE(store.SetText(U("文本"), U("第一行\r\n第二行")));
    EXPECT_TRUE(store.SetNumber(U("数"), 1.0 / 3));
    EXPECT_TRUE(store.SetBool(U("开"), true));
    EXPECT_TRUE(store.SetBool(U("关"), false));
    EXPECT_TRUE(store.SetDateTime(U("时间"), config::OleDateFromParts({2020, 12, 21, 8, 30, 0})));
    EXPECT_EQ(FileText(), U("[主界面]\r\n文本=第一行┊*┊第二行\r\n数=0.3333333333333\r\n开=真\r\n关=假\r\n"
                            "时间=2020年12月21日8时30分"));

    EXPECT_EQ(store.GetText(U("文本")), U("第一行\r\n第二行"));
    EXPECT_DOUBLE_EQ(store.GetNumber(U("数")), 0.3333333333333);
    EXPECT_TRUE(store.GetBool(U("开")));
    EXPECT_FALSE(store.GetBool(U("关"), true));
    EXPECT_DOUBLE_EQ(store.GetDateTime(U("时间")), config::OleDateFromParts({2020, 12, 21, 8, 30, 0}));
}

TEST_F(TypedValues, DefaultsOnlyForMissingSectionOrKey)
{
    OpenWith("[S]\r\ntext=\r\nnumber=\r\nflag=\r\nwhen=");
    store.SetSection(Text("S"));
    EXPECT_EQ(store.GetText(Text("text"), Text("d")), Text());
    EXPECT_DOUBLE_EQ(store.GetNumber(Text("number"), 5), 0);
    EXPECT_FALSE(store.GetBool(Text("flag"), true));
    EXPECT_TRUE(store.GetBoolNotFalse(Text("flag"), false));
    EXPECT_DOUBLE_EQ(store.GetDateTime(Text("when"), 44186), 0);

    // Missing: the default, passed through the stored form.
    EXPECT_EQ(store.GetText(Text("none"), U("a┊*┊b")), Text("a\r\nb"));
    EXPECT_DOUBLE_EQ(store.GetNumber(Text("none"), 1.0 / 3), 0.3333333333333);
    EXPECT_TRUE(store.GetBool(Text("none"), true));
    EXPECT_FALSE(store.GetBoolNotFalse(Text("none"), false));
    EXPECT_DOUBLE_EQ(store.GetDateTime(Text("none"), 44186.25), 44186.25);
    store.SetSection(Text("Missing"));
    EXPECT_EQ(store.GetText(Text("text"), Text("d")), Text("d"));
}

TEST_F(TypedValues, BooleanGetters)
{
    const struct {
        const char* stored;
        bool getBool, getBoolNotFalse;
    } cases[] = {{"真", true, true},
                 {"假", false, false},
                 {"", false, true},
                 {"1", false, true},
                 {"true", false, true}};
    std::string text = "[B]";
    for (int i = 0; i < 5; ++i)
        text += "\r\nk" + std::to_string(i) + "=" + cases[i].stored;
    OpenWith(text);
    store.SetSection(Text("B"));
    for (int i = 0; i < 5; ++i) {
        const Text key = Text::FromBytes(Concatenated("k", std::to_string(i)));
        EXPECT_EQ(store.GetBool(key, !cases[i].getBool), cases[i].getBool) << cases[i].stored;
        EXPECT_EQ(store.GetBoolNotFalse(key, !cases[i].getBoolNotFalse), cases[i].getBoolNotFalse)
            << cases[i].stored;
    }
}

TEST_F(TypedValues, NumbersWrittenByHand)
{
    OpenWith("[N]\r\na=3.50abc\r\nb=１２\r\nc=1e+020\r\nd=x");
    store.SetSection(Text("N"));
    EXPECT_DOUBLE_EQ(store.GetNumber(Text("a")), 3.5);
    EXPECT_DOUBLE_EQ(store.GetNumber(Text("b")), 12);
    EXPECT_DOUBLE_EQ(store.GetNumber(Text("c")), 1e20);
    EXPECT_DOUBLE_EQ(store.GetNumber(Text("d"), 7), 0);
}

TEST_F(TypedValues, DateTimesWrittenByHand)
{
    OpenWith("[D]\r\na=2020年12月21日\r\nb=2020年12月21日8时30分15秒\r\nc=明天");
    store.SetSection(Text("D"));
    EXPECT_DOUBLE_EQ(store.GetDateTime(Text("a")), 44186);
    EXPECT_NEAR(store.GetDateTime(Text("b")), 44186 + (8 * 3600 + 30 * 60 + 15) / 86400.0, 1e-9);
    EXPECT_DOUBLE_EQ(store.GetDateTime(Text("c"), 44186), 0);
}

using ByteValues = IniFileTest;

TEST_F(ByteValues, OneFilePerKeyInTheInibinFolder)
{
    OpenWith("");
    const std::string bytes("\x00\x01\xff zip", 7);
    store.SetSection(U("正则调试器"));
    EXPECT_TRUE(store.WriteBytes(U("编辑框替换文本"), bytes));
    EXPECT_EQ(ReadFileBytes(dir / "inibin" / "正则调试器-编辑框替换文本.ibn"), bytes);
    EXPECT_EQ(store.ReadBytes(U("编辑框替换文本")), bytes);
    EXPECT_EQ(FileText(), Text());  // byte values are not part of the ini text

    EXPECT_TRUE(store.WriteBytes(U("编辑框替换文本"), "shorter"));
    EXPECT_EQ(store.ReadBytes(U("编辑框替换文本")), "shorter");
}

TEST_F(ByteValues, EmptyOrMissingFileGivesTheDefault)
{
    OpenWith("");
    store.SetSection(Text("S"));
    EXPECT_EQ(store.ReadBytes(Text("missing"), "def"), "def");
    EXPECT_TRUE(store.WriteBytes(Text("empty"), ""));
    EXPECT_TRUE(std::filesystem::exists(dir / "inibin" / "S-empty.ibn"));
    EXPECT_EQ(store.ReadBytes(Text("empty"), "def"), "def");
}

TEST_F(ByteValues, NoCurrentSectionGivesADashName)
{
    OpenWith("");
    EXPECT_TRUE(store.WriteBytes(Text("key"), "v"));
    EXPECT_EQ(ReadFileBytes(dir / "inibin" / "-key.ibn"), "v");
}

TEST_F(ByteValues, NamesThatWouldLeaveTheFolderAreRefused)
{
    OpenWith("");
    const struct {
        Text section, key;
    } cases[] = {{Text("../up"), Text("k")},
                 {Text("S"), Text("a/b")},
                 {Text("/abs"), Text("k")},
                 {Text::FromBytes(std::string("S\0x", 3)), Text("k")},
                 {Text("S"), Text::FromBytes(std::string("k\0", 2))}};
    for (const auto& c : cases) {
        store.SetSection(c.section);
        EXPECT_FALSE(store.WriteBytes(c.key, "v")) << c.section.bytes() << "|" << c.key.bytes();
        EXPECT_EQ(store.ReadBytes(c.key, "def"), "def");
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "up-k.ibn"));
    EXPECT_FALSE(std::filesystem::exists(dir / "inibin" / "S-a"));
}

TEST(ByteValuesBeforeOpen, AreRefused)
{
    ConfigStore store;
    EXPECT_FALSE(store.WriteBytes(Text("k"), "v"));
    EXPECT_EQ(store.ReadBytes(Text("k"), "def"), "def");
}

}  // namespace
