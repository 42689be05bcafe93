#include "shell/MainTexts.h"

#include "core/config/ConfigStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

TEST(MainTexts, MissingKeysGiveTheDefaultsAndSavedValuesComeBack)
{
    TempDir dir;
    const Text ini = Text::FromFsName((dir / "z.ini").string());
    {
        ConfigStore store;
        store.Open(ini, 0);
        MainTexts texts;
        LoadViewerTypes(store, texts);
        EXPECT_EQ(texts.webTypes, Text("htm,html,asp,php"));
        EXPECT_EQ(texts.textTypes, MainTexts::Defaults().textTypes);

        texts.textTypes = Text("txt,md");
        texts.mediaTypes = Text();  // an empty list stays empty
        SaveViewerTypes(store, texts);
    }
    ConfigStore store;
    store.Open(ini, 0);
    EXPECT_EQ(store.ReadValue("查看"_t, "文本类型"_t), Text("txt,md"));
    MainTexts texts;
    LoadViewerTypes(store, texts);
    EXPECT_EQ(texts.textTypes, Text("txt,md"));
    EXPECT_TRUE(texts.mediaTypes.empty());
}
