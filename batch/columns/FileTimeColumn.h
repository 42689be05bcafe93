#pragma once
// The column 时间x: every file gets the ticked creation, modification and access times. The row's
// mark has one √ or × per ticked time, in that order; the creation time cannot be set on this
// system, so it is always ×, with its reason. Folders are left alone. A preview shows nothing but
// the target-folder path.

#include "batch/run/BatchRun.h"

bool RunFileTimeColumn(BatchRun& run);
