// The placeholder store: its stored form in section 元符 (against a golden section written by
// hand), loading with defaults and damaged keys, and edits that keep numbering counters.
#include "core/config/ConfigStore.h"
#include "naming/store/ParameterCatalogue.h"
#include "naming/store/PlaceholderPersistence.h"
#include "naming/store/ReferenceDelimiters.h"
#include "support/SourceTree.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

std::string FixturePath(const std::string& name)
{
    return ::FixturePath(fs::path("naming") / name).string();
}

class StoredForm : public ::testing::Test {
protected:
    void OpenWith(const std::string& content)
    {
        WriteFileBytes(ini(), content);
        ASSERT_TRUE(config.Open(Text::FromFsName(ini().string()), 0));
    }
    fs::path ini() const { return dir / "test.ini"; }

    TempDir dir;
    ConfigStore config;
    PlaceholderStore store;
};

TEST_F(StoredForm, SavingDefaultsIntoAnEmptyIniWritesTheGoldenSection)
{
    OpenWith("");
    PersistPlaceholderStore(store, config, 0);
    PersistPlaceholderStore(store, config, 1);
    EXPECT_EQ(ReadFileBytes(ini()), ReadFileBytes(FixturePath("placeholder-section.ini")));
}

TEST_F(StoredForm, DefaultsLoadWithTheirItems)
{
    OpenWith("");
    PersistPlaceholderStore(store, config, 0);
    for (int slot = 0; slot < kRootCount; ++slot) {
        ASSERT_EQ(store.DefinitionCount(slot), 1) << slot;
        const PlaceholderDefinition root = store.Definition(slot, 0);
        EXPECT_EQ(root[0], RootOf(slot).name);
        EXPECT_EQ(root.size(), static_cast<size_t>(RootOf(slot).parameterCount + 1)) << slot;
    }
    const PlaceholderDefinition numbering = store.Definition(root_slot::kNumbering, 0);
    const std::vector<Text> expected = {"编号"_t,  "真"_t, "真"_t, Text("1"), Text("1"), {}, {}, {}, {},
                                        Text("3"), "真"_t, {},     {},        {},        {}, {}, {}};
    EXPECT_EQ(numbering, expected);
    const PlaceholderDefinition attributes = store.Definition(SlotOfRootName("属性值"_t), 0);
    EXPECT_EQ(attributes[1], "真"_t);
    EXPECT_EQ(attributes[2], Text(" "));
}

TEST_F(StoredForm, DamagedAndEditedKeysLoadAsTheStoreDescribes)
{
    // The first row carries another name; a derived row is short; a value holds "|*|" and
    // therefore shifts the following items; an empty key empties the root.
    OpenWith(Text::FromUtf8("[元符]\r\n编号=别名|*|假|*|真|*|5|nr|编号2|*|真\r\n"
                            "主名=主名|*|2|*|真|*|多余\r\n字数=")
                 .bytes());
    PersistPlaceholderStore(store, config, 0);
    const auto numbering = store.Definitions(root_slot::kNumbering);
    ASSERT_EQ(numbering.size(), 2u);
    EXPECT_EQ(numbering[0][0], "编号"_t);
    EXPECT_EQ(numbering[0][1], "假"_t);
    EXPECT_EQ(numbering[0][3], Text("5"));
    EXPECT_EQ(numbering[1][0], "编号2"_t);
    EXPECT_EQ(numbering[1].size(), 17u);
    const PlaceholderDefinition mainName = store.Definition(root_slot::kMainName, 0);
    ASSERT_EQ(mainName.size(), 4u);  // the extra item is kept
    EXPECT_EQ(mainName[3], "多余"_t);
    const PlaceholderDefinition words = store.Definition(SlotOfRootName("字数"_t), 0);
    EXPECT_EQ(words, (PlaceholderDefinition{"字数"_t, {}, {}, {}}));
}

TEST_F(StoredForm, SaveDropsNamelessRowsAndKeepsLineBreaks)
{
    OpenWith("");
    PersistPlaceholderStore(store, config, 0);
    store.AddDefinition(root_slot::kMainName, {Text(""), Text("1"), {}});
    store.AddDefinition(root_slot::kMainName, {"小写主名"_t, Text("1\r\n2"), {}});
    PersistPlaceholderStore(store, config, 1);
    config.SetSection("元符"_t);
    EXPECT_EQ(config.ReadValue("元符"_t, "主名"_t), "主名|*||*||nr|小写主名|*|1┊*┊2|*|"_t);

    PlaceholderStore reloaded;
    PersistPlaceholderStore(reloaded, config, 0);
    const auto defs = reloaded.Definitions(root_slot::kMainName);
    ASSERT_EQ(defs.size(), 2u);
    EXPECT_EQ(defs[1][1], Text("1\r\n2"));
}

TEST(PlaceholderStoreEdits, OutOfRangeEditsAreRefusedAndCountersFollowTheirDefinition)
{
    PlaceholderStore store;
    EXPECT_FALSE(store.ReplaceDefinition(root_slot::kNumbering, 5, {Text("x")}));
    EXPECT_FALSE(store.RemoveDefinition(kRootCount, 0));
    EXPECT_FALSE(store.InsertDefinition(0, 3, {Text("x")}));
    EXPECT_TRUE(store.Definition(-1, 0).empty());

    PlaceholderDefinition derived(17);
    derived[0] = Text("n2");
    derived[3] = Text("7");
    store.AddDefinition(root_slot::kNumbering, {Text("n1")});
    store.AddDefinition(root_slot::kNumbering, derived);
    store.ResetNumberingCounters();
    const PlaceholderStore::Snapshot before = store.TakeSnapshot();
    // Removing an earlier definition moves n2 without losing the cell a run writes into.
    store.RemoveDefinition(root_slot::kNumbering, 1);
    store.UpdateCounter((*before)[root_slot::kNumbering][2], [](Text& c) { c = Text("42"); });
    EXPECT_EQ(store.Definition(root_slot::kNumbering, 1)[16], Text("42"));
    // The snapshot still shows three definitions.
    EXPECT_EQ((*before)[root_slot::kNumbering].size(), 3u);
    EXPECT_EQ(store.DefinitionCount(root_slot::kNumbering), 2);
}

TEST(ReferenceDelimiterSettings, MissingKeysGiveBracketsAndStoredEmptyValuesStayEmpty)
{
    TempDir dir;
    WriteFileBytes(dir / "d.ini", Text::FromUtf8("[导入导出及其他]\r\n元符.左符=").bytes());
    ConfigStore config;
    ASSERT_TRUE(config.Open(Text::FromFsName((dir / "d.ini").string()), 0));
    LoadDelimiters(config);
    EXPECT_EQ(CurrentDelimiters().left, Text(""));
    EXPECT_EQ(CurrentDelimiters().right, Text("]"));
    SetDelimiters({Text("<<"), Text("")});
    SaveDelimiters(config);
    EXPECT_EQ(ReadFileBytes(dir / "d.ini"),
              Text::FromUtf8("[导入导出及其他]\r\n元符.左符=<<\r\n元符.右符=").bytes());
    SetDelimiters({});
}

TEST(ParameterCatalogue, RowsMatchTheShownParameters)
{
    // Every shown row is a parameter; the hidden ones (digest items, p2 of 大小, the counter) are not.
    for (int slot = 0; slot < kRootCount; ++slot) {
        const size_t rows = CatalogueOf(slot).rows.size();
        size_t hidden = 0;
        if (slot >= root_slot::kNameMd5 && slot <= root_slot::kContentSha1)
            hidden = static_cast<size_t>(RootOf(slot).parameterCount);
        else if (slot == root_slot::kNumbering || RootOf(slot).name == "大小"_t)
            hidden = 1;
        EXPECT_EQ(rows + hidden, static_cast<size_t>(RootOf(slot).parameterCount)) << slot;
        EXPECT_FALSE(CatalogueOf(slot).description.empty());
    }
    EXPECT_EQ(NameRow(true).help, "元符的名称。根元符，不可修改名称(以下是该元符参数)"_t);
}

}  // namespace
