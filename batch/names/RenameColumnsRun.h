#pragma once
// The run of the name columns: the request's record is copied and prepared
// (PrepareForRun), then each row's new name comes from the record's rule (ApplyRule), written
// into the preview column, or applied (rename, or copy or move into the target folder) with the
// row updated and the change recorded for undo.

#include "batch/run/BatchRun.h"

// The executor; false when the request's record is not a name column's.
bool RunRenameColumns(BatchRun& run);
