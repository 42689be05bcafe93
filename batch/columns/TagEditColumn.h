#pragma once
// The column 曲目x on the shared file-operation run: each local file gets ApplyTagEditToFile;
// a preview shows the tags the file would get, an execution writes them and keeps what each
// write replaced for undo.

#include "batch/run/BatchRun.h"

// The executor: false when the run's record is not the column's.
bool RunTagEditColumn(BatchRun& run);
