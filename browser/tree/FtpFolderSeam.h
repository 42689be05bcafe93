#pragma once
// How the tree lists the sub-folders of an FTP site's folder: through the program's one FTP
// session (the network layer), unless a test or tool installs another lister.

#include "browser/tree/DirectoryTreeData.h"
#include "core/text/Text.h"

#include <functional>
#include <vector>

// Lists the folder names in `remoteFolder` ("/" for the site's root) of the site; false when
// the connection or the listing failed (reported in the status bar).
using FtpTreeFolderLister =
    std::function<bool(const FtpSite& site, const Text& remoteFolder, std::vector<Text>& folderNames)>;

// Replaces the lister; nullptr goes back to the FTP session's.
void InstallFtpTreeFolderLister(FtpTreeFolderLister lister);

bool ListFtpSubFolders(const FtpSite& site, const Text& remoteFolder, std::vector<Text>& folderNames);
