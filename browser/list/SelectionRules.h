#pragma once
// The selection rules of the file list, one plain function per rule: each reads the rows (and the
// filter it is given, an immutable snapshot) and answers which rows are to be selected, one entry
// per row (1 selected). The window applies the answer to the list's selection in one step.
//
// Every rule but locating leaves a first row ".." unselected; a ".." elsewhere is a row like any
// other.

#include "browser/list/FilterState.h"
#include "browser/list/RowStore.h"

#include <vector>

using RowSelection = std::vector<char>;

RowSelection SelectEveryRow(const RowStore& rows);                                 // 全部选定
RowSelection SelectNoRow(const RowStore& rows);                                    // 取消选定
RowSelection InvertSelection(const RowStore& rows, const RowSelection& selected);  // 反向选定
RowSelection SelectFilteredRows(const RowStore& rows, const FilterState& filter);  // 过滤筛选
RowSelection SelectLocalRows(const RowStore& rows);                                // 仅选本地
RowSelection SelectRemoteRows(const RowStore& rows);                               // 仅选远程

// 过滤定位 (backwards: 向上定位): the next row after `current` that passes the filter (the previous
// one backwards), going round the list once; -1 when no row passes. With no current row (-1) the
// search starts at the first row (the last one backwards).
int LocateFilteredRow(const RowStore& rows, const FilterState& filter, int current, bool backwards);
