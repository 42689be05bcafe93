#pragma once
// The column 分割: each file of the run is cut into numbered part files, by a number of parts or
// of bytes (any file), or by characters, lines or a marker (text files). A part's path comes from
// a template in which "*" stands for its number. Each split is recorded for undo; with
// deleteSource the source goes only after all its parts were written, its content kept in the
// record. The run reads the SplitColumnSettings record of its request.

#include "batch/run/BatchRun.h"

// The executor. A preview only says that the column has none.
bool RunSplit(BatchRun& run);

// The part number as a part's path shows it: padded with zeros to `width` digits (0: none).
Text PartNumberText(long long number, int width);
