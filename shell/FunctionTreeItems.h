#pragma once
// The function tree 功能树: the columns under their four groups, in display order, as the
// columns' table describes them (batch/run/Columns.cpp). A group item has the value 0; a column
// item has the number that selects its panel (its function-tree value). The tree shows 时间 and
// 曲目 twice: their second items are the columns 时间x and 曲目x.

#include "batch/run/Columns.h"
#include "core/text/Text.h"

#include <vector>

struct FunctionTreeItem {
    Text caption;
    int value;  // 0 for a group
    bool IsGroup() const { return value == 0; }
};

// Every column and every group.
inline constexpr int kFunctionTreeItemCount = kColumnCount + kFunctionGroupCount;
// The item chosen when the stored index is -1: 常用.
inline constexpr int kDefaultFunctionTreeItem = 1;

const std::vector<FunctionTreeItem>& FunctionTreeItems();

// The item a choice lands on: a group item passes to the item after it (every group is
// followed by its first column); an index outside the tree gives -1.
int ColumnItemForChoice(int index);
