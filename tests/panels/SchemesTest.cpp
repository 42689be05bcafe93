#include "core/config/ConfigStore.h"
#include "panels/ColumnSchemes.h"

#include <gtest/gtest.h>

namespace {

struct MemoryStore {
    ConfigStore store;
    MemoryStore() { store.Open(Text("/nonexistent/memory.ini"), 1); }
    Text Value(const Text& key) { return store.ReadValue("方案"_t, key, Text("<missing>")); }
};

}  // namespace

TEST(Schemes, SavedUnderCountNameAndDataKeys)
{
    MemoryStore m;
    SaveSchemes(m.store, {{"甲"_t, Text("a|*|b")}, {"甲"_t, Text("c")}}, "曲目x"_t);
    EXPECT_EQ(m.Value("曲目x数"_t), Text("2"));
    EXPECT_EQ(m.Value("曲目x1名称"_t), "甲"_t);
    EXPECT_EQ(m.Value("曲目x1数据"_t), Text("a|*|b"));
    EXPECT_EQ(m.Value("曲目x2名称"_t), "甲"_t);
    EXPECT_EQ(m.Value("曲目x2数据"_t), Text("c"));

    SchemeList loaded;
    LoadSchemes(m.store, loaded, "曲目x"_t);
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[1].settings, Text("c"));
}

TEST(Schemes, ShrinkingLeavesOldKeysUnread)
{
    MemoryStore m;
    SaveSchemes(m.store, {{Text("a"), Text("1")}, {Text("b"), Text("2")}, {Text("c"), Text("3")}}, "替换"_t);
    SaveSchemes(m.store, {{Text("a"), Text("1")}, {Text("c"), Text("3")}}, "替换"_t);
    EXPECT_EQ(m.Value("替换数"_t), Text("2"));
    EXPECT_EQ(m.Value("替换3名称"_t), Text("c"));  // still in the file
    SchemeList loaded;
    LoadSchemes(m.store, loaded, "替换"_t);
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[1].name, Text("c"));
}

TEST(Schemes, DamagedCountsLoadWhatIsThere)
{
    struct Case {
        const char* count;
        size_t entries;
    };
    // One real entry (two keys) plus the count key: a count beyond the keys is cut down.
    const Case cases[] = {{"abc", 0}, {"-3", 0}, {"1.9", 1}, {"1e12", 3}, {"", 0}};
    for (const Case& c : cases) {
        MemoryStore m;
        m.store.SetSection("方案"_t);
        m.store.SetText("常用数"_t, Text::FromUtf8(c.count));
        m.store.SetText("常用1名称"_t, Text("n"));
        m.store.SetText("常用1数据"_t, Text("d"));
        SchemeList loaded{{Text("old"), Text("old")}};
        LoadSchemes(m.store, loaded, "常用"_t);
        EXPECT_EQ(loaded.size(), c.entries) << c.count;
        if (c.entries > 1) {
            EXPECT_EQ(loaded[1].name, Text());  // missing keys read as empty texts
        }
    }
}

TEST(Schemes, SlotsAreKeptPerColumn)
{
    ColumnSchemeLists lists;
    lists.Slot(ColumnId::Replace).push_back({Text("r"), Text()});
    lists.Slot(ColumnId::Wildcard).clear();
    EXPECT_EQ(lists.Slot(ColumnId::Replace).size(), 1u);
    EXPECT_TRUE(lists.Slot(ColumnId::Common).empty());
    EXPECT_TRUE(lists.Slot(ColumnId::Wildcard).empty());
}
