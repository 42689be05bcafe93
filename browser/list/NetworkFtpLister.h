#pragma once
// The FTP branch of a list load over the network layer: installs the lister of FtpListSource.h,
// which enters the path's site and folder (giving up when the task is stopped) and loads the
// folder's entries, and with 遍历子目录 its sub-folders, as rows. Called once at start-up.

#include "browser/list/FileRow.h"
#include "browser/list/ListOptions.h"
#include "net/ftp/FtpEntry.h"

#include <memory>

void InstallNetworkFtpLister();

// The row of one remote entry: only the shown columns are filled; FTP rows have no creation or
// access time.
FileRow FtpEntryRow(const std::shared_ptr<const RowFolder>& folder, const FtpEntry& entry,
                    const ListColumnFlags& columns);
