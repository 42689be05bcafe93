// A settings record read from and written to its ini section by its table of keys.
#include "core/config/SettingsSection.h"

#include "core/config/NumberedSettings.h"

#include "ConfigTestSupport.h"

#include <gtest/gtest.h>

namespace {

struct SampleSettings {
    bool shown = false;
    bool kept = false;  // read as false only for 假
    int width = 0;
    long long size = 0;
    double ratio = 0;
    Text name;
};

SettingsSection<SampleSettings> SampleSection()
{
    using S = SampleSettings;
    return {"示例",
            {
                {"显示", &S::shown},
                {"保留", &S::kept, StoredBoolReading::kNotFalse},
                {"宽度", &S::width},
                {"大小", &S::size},
                {"比例", &S::ratio},
                {"名称", &S::name},
            }};
}

using SettingsSections = IniFileTest;

TEST_F(SettingsSections, ASaveWritesTheKeysInTableOrderAfterTheSectionsBefore)
{
    OpenWith("[其他]\r\nx=1");
    SampleSettings settings;
    settings.shown = true;
    settings.width = 640;
    settings.size = 5000000000LL;
    settings.ratio = 0.5;
    settings.name = U("第一行\r\n第二行");
    SampleSection().Save(store, settings);
    EXPECT_EQ(FileText(), U("[其他]\r\nx=1\r\n[示例]\r\n显示=真\r\n保留=假\r\n宽度=640\r\n大小=5000000000\r\n"
                            "比例=0.5\r\n名称=第一行┊*┊第二行"));
}

TEST_F(SettingsSections, AnIniThatHoldsTheKeysKeepsItsOrderAndOtherKeys)
{
    OpenWith("[示例]\r\n名称=旧\r\n别的=留下\r\n显示=假");
    SampleSettings settings;
    settings.name = U("新");
    settings.shown = true;
    SampleSection().Save(store, settings);
    EXPECT_EQ(FileText(),
              U("[示例]\r\n名称=新\r\n别的=留下\r\n显示=真\r\n保留=假\r\n宽度=0\r\n大小=0\r\n比例=0"));
}

TEST_F(SettingsSections, ALoadReadsEachKindAsTheStoreDoesAndKeepsWhatIsMissing)
{
    struct Case {
        const char* ini;
        SampleSettings before;
        bool shown, kept;
        int width;
        long long size;
        const char* name;
    };
    const Case cases[] = {
        // Missing keys keep the record's values.
        {"[示例]", {true, true, 7, 8, 0, U("原")}, true, true, 7, 8, "原"},
        {"", {true, false, 7, 8, 0, U("原")}, true, false, 7, 8, "原"},
        // 真 only is true; 假 only is false for the not-false key; numbers are cut to the field.
        {"[示例]\r\n显示=是\r\n保留=否\r\n宽度=12.9\r\n大小=5000000000\r\n名称=甲┊*┊乙",
         {true, false, 0, 0, 0, Text()},
         false,
         true,
         12,
         5000000000LL,
         "甲\r\n乙"},
        {"[示例]\r\n显示=真\r\n保留=假\r\n宽度=\r\n名称=",
         {false, true, 5, 0, 0, U("原")},
         true,
         false,
         0,
         0,
         ""},
    };
    for (const Case& c : cases) {
        OpenWith(c.ini);
        SampleSettings settings = c.before;
        SampleSection().Load(store, settings);
        EXPECT_EQ(settings.shown, c.shown) << c.ini;
        EXPECT_EQ(settings.kept, c.kept) << c.ini;
        EXPECT_EQ(settings.width, c.width) << c.ini;
        EXPECT_EQ(settings.size, c.size) << c.ini;
        EXPECT_EQ(settings.name, U(c.name)) << c.ini;
        EXPECT_EQ(FileText(), U(c.ini)) << "a load writes nothing";
        store.Close();
    }
}

TEST_F(SettingsSections, ASectionNamedAtRunTimeIsWrittenUnderThatName)
{
    OpenWith("");
    const SettingsSection<SampleSettings> placement({{"宽度", &SampleSettings::width}});
    SampleSettings settings;
    settings.width = 3;
    placement.Save(store, U("窗口.尺寸"), settings);
    settings.width = 0;
    placement.Load(store, U("窗口.尺寸"), settings);
    EXPECT_EQ(settings.width, 3);
    EXPECT_EQ(FileText(), U("[窗口.尺寸]\r\n宽度=3"));
}

// The other stored forms: a text as it is, a text left out when empty, a date-time.
struct FormSettings {
    Text asIs;
    Text optional;
    double when = 0;
};

SettingsSection<FormSettings> FormSection()
{
    using S = FormSettings;
    return {"形式",
            {
                {"原样", &S::asIs, StoredTextForm::kAsIs},
                {"可选", &S::optional, StoredTextForm::kOmittedWhenEmpty},
                {"时间", &S::when, StoredNumberForm::kDateTime},
            }};
}

TEST_F(SettingsSections, TextsAsTheyAreOptionalTextsAndDateTimesKeepTheirForms)
{
    OpenWith("");
    FormSettings settings;
    settings.asIs = U("《");
    settings.when = 44186.354340277778;  // 2020-12-21 08:30:15
    FormSection().Save(store, settings);
    EXPECT_EQ(FileText(), U("[形式]\r\n原样=《\r\n时间=2020年12月21日8时30分15秒"))
        << "no key for the empty optional text";
    settings.optional = U("一\r\n二");
    FormSection().Save(store, settings);
    EXPECT_EQ(FileText(), U("[形式]\r\n原样=《\r\n时间=2020年12月21日8时30分15秒\r\n可选=一┊*┊二"));

    OpenWith("[形式]\r\n原样=a┊*┊b\r\n时间=2001年2月3日");
    FormSettings loaded;
    loaded.optional = U("原");
    FormSection().Load(store, loaded);
    EXPECT_EQ(loaded.asIs, U("a┊*┊b")) << "a mark in a text kept as it is stays a mark";
    EXPECT_EQ(loaded.optional, U("原"));
    EXPECT_DOUBLE_EQ(loaded.when, 36925.0);
}

struct SampleEntry {
    Text path;
    int port = 21;
};

NumberedSettings<SampleEntry> SampleList()
{
    return {"列表", "项目数", {{"路径", &SampleEntry::path}, {"端口", &SampleEntry::port}}};
}

TEST_F(SettingsSections, ANumberedListWritesACountAndNumberedKeysAndReadsThemBack)
{
    OpenWith("");
    SampleList().Save(store, {{U("/甲"), 2121}, {U("/乙"), 21}});
    EXPECT_EQ(FileText(), U("[列表]\r\n项目数=2\r\n路径 1=/甲\r\n端口 1=2121\r\n路径 2=/乙\r\n端口 2=21"));

    struct Case {
        const char* ini;
        std::vector<std::pair<const char*, int>> entries;
    };
    const Case cases[] = {
        {"", {}},
        {"[列表]\r\n项目数=0\r\n路径 1=/x", {}},
        {"[列表]\r\n项目数=-3", {}},
        // A missing key keeps the blank entry's value; the count decides how many entries there are.
        {"[列表]\r\n项目数=2\r\n路径 1=/甲\r\n端口 2=990\r\n路径 3=/丙", {{"/甲", 7}, {"", 990}}},
    };
    for (const Case& c : cases) {
        OpenWith(c.ini);
        const std::vector<SampleEntry> loaded = SampleList().Load(store, {Text(), 7});
        ASSERT_EQ(loaded.size(), c.entries.size()) << c.ini;
        for (size_t i = 0; i < loaded.size(); ++i) {
            EXPECT_EQ(loaded[i].path, U(c.entries[i].first)) << c.ini;
            EXPECT_EQ(loaded[i].port, c.entries[i].second) << c.ini;
        }
        EXPECT_EQ(FileText(), U(c.ini)) << "a load writes nothing";
        store.Close();
    }
}

}  // namespace
