#pragma once
// The run of the eleven name columns: each row's new name from the column's rule, written into
// the preview column, or applied (rename, or copy or move into the target folder) with the row
// updated and the change recorded for undo.

#include "batch/run/BatchRun.h"

// The executor; false when the run's column is not a name column with a rule.
bool RunRenameColumns(BatchRun& run);
