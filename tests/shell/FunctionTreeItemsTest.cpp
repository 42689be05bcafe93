#include "shell/FunctionTreeItems.h"

#include "panels/ColumnRegistry.h"

#include <gtest/gtest.h>

#include <set>

TEST(FunctionTree, TwentyEightItemsNameEveryColumnOnce)
{
    const auto& items = FunctionTreeItems();
    ASSERT_EQ(static_cast<int>(items.size()), kFunctionTreeItemCount);
    std::set<ColumnId> columns;
    int groups = 0;
    for (const FunctionTreeItem& item : items) {
        if (item.IsGroup()) {
            ++groups;
            continue;
        }
        const auto column = ColumnFromTreeValue(item.value);
        ASSERT_TRUE(column.has_value()) << item.value;
        EXPECT_TRUE(columns.insert(*column).second) << "value " << item.value << " twice";
    }
    EXPECT_EQ(groups, 4);
    EXPECT_EQ(columns.size(), 24u);
    // The second 时间 and 曲目 items are the columns 时间x and 曲目x.
    EXPECT_EQ(*ColumnFromTreeValue(items[14].value), ColumnId::FileTimes);
    EXPECT_EQ(*ColumnFromTreeValue(items[17].value), ColumnId::TagWrite);
    EXPECT_EQ(*ColumnFromTreeValue(items[2].value), ColumnId::Wildcard);
}

TEST(FunctionTree, AGroupChoiceLandsOnItsFirstColumn)
{
    EXPECT_EQ(ColumnItemForChoice(0), 1);
    EXPECT_EQ(ColumnItemForChoice(12), 13) << "内容写入 shows 文本";
    EXPECT_EQ(ColumnItemForChoice(19), 20);
    EXPECT_EQ(ColumnItemForChoice(25), 26);
    EXPECT_EQ(ColumnItemForChoice(3), 3);
    EXPECT_EQ(ColumnItemForChoice(28), -1);
    EXPECT_EQ(ColumnItemForChoice(-1), -1);
}
