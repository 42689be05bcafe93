#pragma once
// The place of FTP sources in a list load. The network layer installs the routine that enters
// an FTP folder and lists it into the rows (with the load's filter and options, recursing while
// asked, stopping when keepGoing turns false); until then an FTP source adds no rows.

#include "browser/list/FileRow.h"
#include "browser/list/FilterState.h"
#include "browser/list/ListOptions.h"
#include "browser/list/LocalFolderWalker.h"

#include <atomic>
#include <functional>

using FtpFolderLister =
    std::function<void(const Text& ftpPath, const FilterState& filter, const ListLoadOptions& options,
                       RowSink& sink, const std::atomic<bool>& keepGoing)>;

// Installs the lister (an empty function removes it). Called before loads start.
void InstallFtpFolderLister(FtpFolderLister lister);
FtpFolderLister InstalledFtpFolderLister();

// The row of an FTP item known only by its path (an item an undo gave back its name): its name
// and 目录 cell from the path, nothing read from the server and nothing from the local disk.
FileRow FtpItemRow(const Text& ftpPath, bool isFolder);

// An FTP path as the status line may show it: the password of its host part left out.
Text PathForStatus(const Text& path);
