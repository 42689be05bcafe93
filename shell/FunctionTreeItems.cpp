#include "shell/FunctionTreeItems.h"

#include <optional>

namespace {

Text FunctionGroupCaption(FunctionGroup group)
{
    switch (group) {
        case FunctionGroup::Rename:
            return "文件改名"_t;
        case FunctionGroup::WriteContent:
            return "内容写入"_t;
        case FunctionGroup::MovePaths:
            return "路径转移"_t;
        case FunctionGroup::More:
            return "更多应用"_t;
    }
    return Text();
}

std::vector<FunctionTreeItem> BuildFunctionTreeItems()
{
    std::vector<FunctionTreeItem> items;
    std::optional<FunctionGroup> group;
    for (int i = 0; i < kColumnCount; ++i) {
        const ColumnDescriptor& column = DescribeColumn(static_cast<ColumnId>(i));
        if (column.group != group) {
            group = column.group;
            items.push_back({FunctionGroupCaption(column.group), 0});
        }
        items.push_back(
            {Text::FromUtf8(column.treeCaption ? column.treeCaption : column.name), column.treeValue});
    }
    return items;
}

}  // namespace

const std::vector<FunctionTreeItem>& FunctionTreeItems()
{
    static const std::vector<FunctionTreeItem> items = BuildFunctionTreeItems();
    return items;
}

int ColumnItemForChoice(int index)
{
    const auto& items = FunctionTreeItems();
    while (index >= 0 && index < static_cast<int>(items.size())) {
        if (!items[static_cast<size_t>(index)].IsGroup())
            return index;
        ++index;
    }
    return -1;
}
