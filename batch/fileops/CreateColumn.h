#pragma once
// The column 创建: new files or folders at paths from two lists (each name of list A in each
// folder of list B; an existing path in A is copied there instead), from a template expanded up
// to a limit, or from a list of absolute paths. The list is emptied and then lists what was made
// (a preview: what would be). Nothing that exists is replaced: an existing path fails, and a copy
// onto an existing item asks the duplicate prompt. Undo removes exactly what the run made.

#include "batch/run/BatchRun.h"

bool RunCreateColumn(BatchRun& run);
