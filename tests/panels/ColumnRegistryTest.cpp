#include "panels/ColumnRegistry.h"
#include "panels/PanelFields.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>

TEST(ColumnRegistry, EveryColumnWithDistinctTreeValuesSlotsAndTheEngineNames)
{
    const auto& columns = AllColumns();
    ASSERT_EQ(columns.size(), static_cast<size_t>(kColumnCount));
    std::set<int> treeValues, schemeSlots;
    std::set<ColumnId> ids;
    for (size_t i = 0; i < columns.size(); ++i) {
        const ColumnInfo& info = columns[i];
        EXPECT_EQ(info.treeValue, static_cast<int>(i) + 1);
        treeValues.insert(info.treeValue);
        schemeSlots.insert(info.schemeSlot);
        ids.insert(info.column);
        // The key the panels store under is the name the batch engine knows the column by.
        EXPECT_EQ(info.key, ColumnName(info.column)) << info.stem;
        EXPECT_EQ(ColumnFromTreeValue(info.treeValue), info.column);
        EXPECT_EQ(ColumnFromSchemeSlot(info.schemeSlot), info.column);
    }
    EXPECT_EQ(schemeSlots.size(), static_cast<size_t>(kColumnCount));
    EXPECT_EQ(*schemeSlots.begin(), 1);
    EXPECT_EQ(*schemeSlots.rbegin(), kColumnCount);
    EXPECT_EQ(ids.size(), static_cast<size_t>(kColumnCount));
    EXPECT_FALSE(ColumnFromTreeValue(0));
    EXPECT_FALSE(ColumnFromTreeValue(kColumnCount + 1));
}

TEST(ColumnRegistry, SchemeSlotsFollowTheStoredOrder)
{
    const char* order[] = {
        "常用",  "通配", "替换", "删除",  "插入", "清除", "转换", "列表", "曲目", "时间", "提取", "文本",
        "时间x", "属性", "快捷", "曲目x", "归类", "创建", "分割", "合并", "下载", "图片", "密钥", "路径",
#ifdef ZB_TRIAL_COLUMN
        "大写",
#endif
    };
    ASSERT_EQ(std::size(order), static_cast<size_t>(kColumnCount))
        << "a new column's name goes into this list at its scheme slot";
    for (int slot = 1; slot <= kColumnCount; ++slot)
        EXPECT_EQ(ColumnInfoOf(*ColumnFromSchemeSlot(slot)).key, Text::FromUtf8(order[slot - 1])) << slot;
}

TEST(ColumnRegistry, FieldListsHaveTheColumnsMinimumFieldCount)
{
    int withList = 0;
    for (const ColumnInfo& info : AllColumns()) {
        const PanelFieldList* list = FieldListOf(info.column);
        if (!list)
            continue;
        ++withList;
        EXPECT_EQ(list->column, info.column);
        EXPECT_EQ(static_cast<int>(list->fields.size()), info.minimumFields) << info.stem;
    }
    EXPECT_GE(withList, 3);
}
