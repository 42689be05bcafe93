#pragma once
// SortFileList: sorting the file list by a header click or from the sort popup. One direction
// flag serves every column and flips before each sort; the sorted column's header carries the
// sign of the direction, and the status bar the sort's duration.
//
// The sort claims the run for its duration, so no load, list action or automatic preview changes
// rows under it. A running automatic preview gives the run up (its texts find their rows by key
// afterwards); any other task keeps it and the sort is refused with a message.

#include "browser/list/SortKinds.h"

#include <optional>

class FileListModel;
class RunState;

struct ListSortState {
    bool ascending = false;  // the direction of the last sort; false before the first
};

// Sorts by `column` with `kind`, or with the column's header kind when none is given; `numberIndex`
// is the group 按增强数值型 compares. False when nothing was sorted (refused, or no rows).
bool SortFileList(RunState& run, FileListModel& model, ListSortState& state, ListColumn column,
                  std::optional<SortKind> kind, int numberIndex = 0);
