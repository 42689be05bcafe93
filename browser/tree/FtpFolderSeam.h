#pragma once
// The seam through which the tree lists the sub-folders of an FTP site's folder. The network
// layer installs the lister; until then no site lists anything and site nodes stay empty.

#include "browser/tree/DirectoryTreeData.h"
#include "core/text/Text.h"

#include <functional>
#include <vector>

// Lists the folder names in `remoteFolder` ("/" for the site's root) of the site; false when
// the connection or the listing failed (the lister reports that in the status bar itself).
using FtpFolderLister =
    std::function<bool(const FtpSite& site, const Text& remoteFolder, std::vector<Text>& folderNames)>;

void InstallFtpFolderLister(FtpFolderLister lister);

// Calls the installed lister; false (and no names) when none is installed.
bool ListFtpSubFolders(const FtpSite& site, const Text& remoteFolder, std::vector<Text>& folderNames);
