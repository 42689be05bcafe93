#pragma once
// The list column 大小 after a run that changed file contents.

#include "batch/run/FileListAccess.h"

// Writes the current size of every row's local file into column 大小 (folders and FTP items are
// left as they are) and fits the column's width over all rows.
void RefreshSizeColumn(FileListAccess& list);
