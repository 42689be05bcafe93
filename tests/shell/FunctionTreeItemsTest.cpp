#include "shell/FunctionTreeItems.h"

#include "panels/ColumnRegistry.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

TEST(FunctionTree, TheItemsNameEveryColumnOnce)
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
    EXPECT_EQ(groups, kFunctionGroupCount);
    EXPECT_EQ(columns.size(), static_cast<size_t>(kColumnCount));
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
    EXPECT_EQ(ColumnItemForChoice(kFunctionTreeItemCount), -1);
    EXPECT_EQ(ColumnItemForChoice(-1), -1);
}

TEST(FunctionTree, StoredItemIndexesKeepTheirCaptionsAndColumns)
{
    // 功能树现行项 stores an item's index: every index keeps its item.
    const std::vector<std::pair<const char*, int>> stored = {
        {"文件改名", 0}, {"常用", 1},     {"通配", 23}, {"替换", 2},  {"删除", 3},  {"插入", 4},
        {"清除", 5},     {"转换", 6},     {"列表", 7},  {"曲目", 8},  {"时间", 9},  {"提取", 10},
        {"内容写入", 0}, {"文本", 11},    {"时间", 12}, {"属性", 13}, {"快捷", 14}, {"曲目", 15},
        {"图片", 21},    {"路径转移", 0}, {"归类", 16}, {"创建", 17}, {"分割", 18}, {"合并", 19},
        {"路径", 24},    {"更多应用", 0}, {"下载", 20}, {"密钥", 22},
    };
    const auto& items = FunctionTreeItems();
    for (size_t i = stored.size(); i < items.size(); ++i)
        ADD_FAILURE() << "item " << i << " (" << items[i].caption.ToUtf8() << ") has no line here";
    ASSERT_EQ(items.size(), stored.size());
    for (size_t i = 0; i < stored.size(); ++i) {
        EXPECT_EQ(items[i].caption, Text::FromUtf8(stored[i].first)) << i;
        EXPECT_EQ(items[i].value, stored[i].second) << i;
    }
}
