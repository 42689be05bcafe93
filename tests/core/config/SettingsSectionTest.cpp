// A settings record read from and written to its ini section by its table of keys.
#include "core/config/SettingsSection.h"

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

}  // namespace
