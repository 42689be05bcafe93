#pragma once
// The column 属性: every item gets exactly the attributes ticked on the panel (read-only, hidden,
// system, archive; the others are cleared). A preview shows nothing but the target-folder path.

#include "batch/run/BatchRun.h"

bool RunAttributeColumn(BatchRun& run);
