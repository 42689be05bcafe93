#pragma once
// Which items of a run lie inside a folder item of the same run, for the executions that rename
// or move folders: a folder must keep its place until the items inside it that come after it
// are done, or their paths would lead nowhere. A list read with its sub-folders (遍历子目录)
// has each folder's row before the rows of its contents.

#include "batch/run/BatchRun.h"

#include <vector>

// For each item i of the run (index i, from 1), the last item after i whose row lies inside the
// folder of item i, or 0 when none does (files, folders with nothing of the run inside after
// them). Empty when no item needs to wait: a run without folder rows costs one look at each row.
std::vector<int> LastItemsInside(const BatchRun& run);
