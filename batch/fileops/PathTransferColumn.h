#pragma once
// The column 路径: two lists of absolute paths, sources and targets, paired line by line; each
// existing source is copied or moved to its target. The run reads the PathTransferSettings
// record of its request.

#include "batch/run/BatchRun.h"

// The executor. It has no preview: a manual preview asks whether to execute and, confirmed,
// has a real execution follow; an automatic preview does nothing.
bool RunPathCopyMove(BatchRun& run);

// The lines of an edit box's text (CR LF or LF), each with blanks trimmed at both ends and "\"
// read as a separator.
std::vector<Text> PathLines(const Text& text);
