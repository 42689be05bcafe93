#pragma once
// The list sorter: the new order of the file list's rows for one column and one sort kind. Each
// row's key is read once, then the rows are ordered by a stable sort; a descending sort is exactly
// the reverse of the ascending one (rows that compare equal end in reverse list order). A first
// row ".." stays first.
//
// Time columns compare the moments their texts name; sizes compare the whole byte count (a file
// of 4 GiB sorts after a small one).

#include "browser/list/RowStore.h"
#include "browser/list/SortKinds.h"

#include <vector>

struct SortRequest {
    SortKind kind = SortKind::Text;
    ListColumn column = kColumnName;
    bool ascending = true;
    int numberIndex = 0;  // the group of 按增强数值型: 1 the first, -1 the last, 0 the sum
};

// order[i] is the row that goes to position i.
std::vector<int> SortedRowOrder(const RowStore& rows, const SortRequest& request);
