#include "browser/list/NameSearchRangeSettings.h"
#include "core/config/ConfigStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

TEST(NameSearchRangeSettings, MissingKeysGiveStarsAndASavedRangeComesBackEvenWhenEmpty)
{
    TempDir dir;
    const Text ini = Text::FromFsName((dir / "z.ini").string());
    {
        ConfigStore store;
        store.Open(ini, 0);
        const NameSearchRange fresh = LoadNameSearchRange(store);
        EXPECT_EQ(fresh.prefix, Text("*"));
        EXPECT_EQ(fresh.suffix, Text("*"));
        SaveNameSearchRange(store, {Text(), "】.*"_t});
    }
    ConfigStore store;
    store.Open(ini, 0);
    EXPECT_EQ(store.ReadValue("导入导出及其他"_t, "导入.右域"_t), "】.*"_t);
    const NameSearchRange saved = LoadNameSearchRange(store);
    EXPECT_EQ(saved.prefix, Text());  // an empty prefix is a choice, not a missing key
    EXPECT_EQ(saved.suffix, "】.*"_t);
}
