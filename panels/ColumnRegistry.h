#pragma once
// The 24 columns as the panels see them: the value of the column's item in the function tree,
// its key in sections 栏目 and 方案, the stem of its panel's routines, the minimum field count
// of its settings text, its place among the scheme lists and whether its loader prepares
// controls before the settings are applied.

#include "batch/run/Columns.h"
#include "core/text/Text.h"

#include <optional>
#include <vector>

struct ColumnInfo {
    ColumnId column;
    int treeValue;       // 1..24, the function tree's item value
    Text key;            // section 栏目 and the prefix of the keys in section 方案
    const char* stem;    // Common, Replace, ... (names the panel's routines and form)
    int minimumFields;   // a settings text is padded to this many fields when applied
    int schemeSlot;      // 1..24, the column's list in ColumnSchemeLists
    bool preparesFirst;  // the loader fills lists and formats before applying the settings
};

// The table in function-tree order.
const std::vector<ColumnInfo>& AllColumns();

const ColumnInfo& ColumnInfoOf(ColumnId column);
std::optional<ColumnId> ColumnFromTreeValue(int treeValue);
std::optional<ColumnId> ColumnFromSchemeSlot(int slot);
