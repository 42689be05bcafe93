#pragma once
// The column 文本: each file's text is decoded, edited (between markers, at a position, by
// replacement or by conversion) and written back whole, through a new file renamed over the old
// one, in the encoding and byte-order-mark form it had (or the one chosen when converting). A
// file that would not come back byte for byte, or whose encoding cannot hold the result, fails
// and stays as it was. A preview shows nothing but the target-folder path.

#include "batch/run/BatchRun.h"

bool RunTextContentColumn(BatchRun& run);
