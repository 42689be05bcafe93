#pragma once
// Inside the driver: the table of column executors and the columns built in.

#include "batch/run/RunBatch.h"

// Puts an executor into the table (no built-ins check: RegisterBuiltInExecutors uses it).
void AddColumnExecutor(ColumnId column, ColumnExecutor executor);

// Registers the executors of the columns built so far; the driver calls it once.
void RegisterBuiltInExecutors();
