#pragma once
// The column 快捷: rewrites the ticked details of shortcut files (.lnk): a replacement in the
// target path, the run arguments, the start style, the icon and the description; the details
// not ticked keep what the file holds. A preview lists the new details. A row that is not a
// shortcut file fails; undo puts back the file's bytes.

#include "batch/run/BatchRun.h"

bool RunShortcutColumn(BatchRun& run);
