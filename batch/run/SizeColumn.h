#pragma once
// The list columns 大小, 创建, 修改 and 访问 after a run that changed file contents.

#include "batch/run/FileListAccess.h"

// Writes the current size of every row's local file into column 大小 (folders and FTP items are
// left as they are) and fits the column's width over all rows.
void RefreshSizeColumn(FileListAccess& list);

// Fits the widths of 大小, 创建, 修改 and 访问 over all rows, after the rows a run rewrote show their
// files' new sizes and times (FileListAccess::RefreshRowDetails).
void FitDetailColumns(FileListAccess& list);
