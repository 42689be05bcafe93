#pragma once
// The selection commands of the file list (the items of 选择操作 and their keys, the extended
// filter window's buttons): each applies one selection rule (browser/list/SelectionRules.h) to the
// list's selection in one step.
//
//     SelectRowsByRule(view, model, SelectionRule::Filtered, [&] { return BuildFilter(); });

#include "browser/list/FilterState.h"

#include <functional>
#include <memory>

class FileListModel;
class QTableView;

enum class SelectionRule : int {
    All = 0,       // 全部选定 Ctrl+A
    None = 1,      // 取消选定 Ctrl+V
    Invert = 2,    // 反向选定 Ctrl+S
    Filtered = 3,  // 过滤筛选 Space
    Local = 4,     // 仅选本地 Ctrl+B
    Remote = 5,    // 仅选远程 Ctrl+F
    Locate = 6,    // 过滤定位 F3; backwards: 向上定位 F4
};

// Builds the filter for the filtered rules (a new snapshot each time); nullptr when it cannot be
// built (the message has been shown), which stops the command before any row changes.
using FilterSource = std::function<std::shared_ptr<const FilterState>()>;

void SelectRowsByRule(QTableView* view, FileListModel& model, SelectionRule rule, const FilterSource& filter,
                      bool backwards = false);

// SelectOnlyCurrentRow: with two or more rows selected, only the current row stays selected.
void SelectOnlyCurrentRow(QTableView* view);
