#pragma once
// The column 路径: two lists of absolute paths, sources and targets, paired line by line; each
// source is copied or moved to its target, and a source line that names no item is a failure
// with its reason. The run reads the PathTransferSettings record of its request.

#include "batch/run/BatchRun.h"

// The executor. It has no preview: a manual preview says so (and changes nothing), an automatic
// one does nothing. Without any source line an execution leaves the list alone and does nothing.
bool RunPathCopyMove(BatchRun& run);

// The lines of an edit box's text (CR LF or LF), each with blanks trimmed at both ends and "\"
// read as a separator.
std::vector<Text> PathLines(const Text& text);
