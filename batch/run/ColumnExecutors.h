#pragma once
// Which routine carries out a batch run of which column. A new table holds every column's routine
// from its descriptor (Columns.cpp); tests put executors of their own in it.

#include "batch/run/Columns.h"

#include <functional>
#include <map>
#include <mutex>

class BatchRun;

// The executor of a column; false when it did nothing for the run (the column is not its own).
using ColumnExecutor = std::function<bool(BatchRun&)>;

class ColumnExecutors {
public:
    ColumnExecutors();  // every column's own routine

    // Read by the automatic-preview worker while the UI thread may change the table.
    void Set(ColumnId column, ColumnExecutor executor);
    // Empty when the column has none.
    ColumnExecutor Find(ColumnId column) const;

private:
    mutable std::mutex mutex_;
    std::map<ColumnId, ColumnExecutor> executors_;
};
