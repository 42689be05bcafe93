#pragma once
// The FTP branch of a list load: the folder named by an FTP path is loaded through the FTP
// backend (entering its site and folder, and with 遍历子目录 its sub-folders) into rows, with the
// load's filter and options, as a local folder is.

#include "browser/list/FileRow.h"
#include "browser/list/FilterState.h"
#include "browser/list/ListOptions.h"
#include "browser/list/LocalFolderWalker.h"
#include "net/ftp/FtpBackend.h"
#include "net/ftp/FtpEntry.h"

#include <memory>

class RunState;

// The load stops when `run`'s taskRunning is cleared.
void LoadFtpFolderRows(FtpBackend& ftp, const Text& ftpPath, const FilterState& filter,
                       const ListLoadOptions& options, RowSink& sink, const RunState& run);

// The row of one remote entry: only the shown columns are filled; FTP rows have no creation or
// access time.
FileRow FtpEntryRow(const std::shared_ptr<const RowFolder>& folder, const FtpEntry& entry,
                    const ListColumnFlags& columns);
