#pragma once
// The column 归类: each item goes into a folder computed from a template: moved or copied there,
// or only the folder is made, or a .lnk shortcut or a .bat launcher of the item is written there.
// A preview shows where. Nothing that exists is replaced without the duplicate prompt; a folder is
// never moved or copied into itself; undo removes what the run made and moves moved items back.

#include "batch/run/BatchRun.h"

bool RunClassifyColumn(BatchRun& run);

// The text of a .bat launcher that opens `target`: start "" "target", with every "%" doubled.
// Nothing when the target holds a quote, CR or LF, which the line cannot carry safely.
std::optional<Text> BatchLauncherText(const Text& target);
