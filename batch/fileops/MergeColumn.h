#pragma once
// The column 合并: the items of the run are appended, in list order, into merged files: all into
// one, or one per run of rows in the same folder. A merged file's path comes from a template
// expanded for its group's first file; it is written whole beside its destination and then put
// in place, never over one of its own inputs and over another file only on the duplicate
// prompt's answer. With deleteSources the parts go after the merged file is in place, their
// contents kept for undo. The run reads the MergeColumnSettings record of its request.

#include "batch/run/BatchRun.h"

// The executor. A preview only says that the column has none.
bool RunMerge(BatchRun& run);

// The failure reason of a group whose merged file would be one of its inputs.
Text MergeIntoInputReason();
