#pragma once
// The place of FTP sources in a list load. The network layer installs the routine that enters
// an FTP folder and lists it into the rows (with the load's filter and options, recursing while
// asked, stopping when keepGoing turns false); until then an FTP source adds no rows.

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

// An FTP path as the status line may show it: the password of its host part left out.
Text PathForStatus(const Text& path);
