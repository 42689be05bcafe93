#pragma once
// The column 下载: fetches numbered or listed web addresses into a folder. It does not work on
// the list's rows: a run empties the list and fills it with the saved files (a preview, with a
// row for each address in 预览). Every saved file is recorded for undo as a new item, so undo
// deletes what the run saved and puts back a file that the answer 覆盖 replaced. The run reads
// the DownloadColumnSettings record of its request.

#include "batch/run/BatchRun.h"

// The executor. An automatic preview leaves the list alone: it would empty the user's list at
// every keystroke in the panel.
bool RunDownload(BatchRun& run);

// The folder the files go to, by its real bytes: "\" read as "/", "~" as the home folder, a
// relative folder below the program's folder.
std::string DownloadFolderPath(const Text& saveFolder);
