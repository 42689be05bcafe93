#pragma once
// The rename rule of each name column, as the rename run calls it for one row.

#include "batch/run/Columns.h"
#include "naming/rules/RenameEngine.h"

#include <optional>
#include <string>

struct NameRuleRow {
    Text path;    // folder + "/" + name
    Text folder;  // list column 目录
    Text name;    // list column 名称
    bool isFtp = false;
    bool isFolder = false;
    std::string fsPath;  // a local item's real bytes, by which its content is read
};

// Whether the rename rule engine has the column's rule (every name column has one).
bool HasNameRule(ColumnId column);

// The new name of the row by the column's rule (a whole path for 替换 with 替换路径); nothing
// when the column has no rule.
std::optional<Text> ApplyNameRule(ColumnId column, RenameEngine& engine, const NameRuleRow& row,
                                  NameColumnSettings& settings);
