#pragma once
// The records behind the directory tree's nodes that are not plain folders: the special folders
// shown under 系统夹, the user's virtual folders and the FTP sites. A node of such an entry
// carries its 1-based index in the list as item value.
//
// Entries are removed by blanking (a virtual folder's path, a site's address), never taken out
// of the list while nodes point at them; the next refresh of the root drops them.

#include "core/text/Text.h"
#include "net/ftp/FtpSite.h"

#include <map>
#include <mutex>
#include <vector>

struct VirtualFolder {
    Text path;
    Text name;  // the caption; empty shows the path's last segment
};

struct DirectoryTreeData {
    std::vector<Text> specialFolderPaths;
    std::vector<VirtualFolder> virtualFolders;
    // The sites are edited on the UI thread only, under sitesMutex, because the network layer
    // reads copies of them from the thread that connects (TreeFtpSites.h).
    std::vector<FtpSite> ftpSites;
    // Passwords that an ini of an older version kept beside its sites, by site key, until the
    // secret store keeps them for good (IniPasswordMove.h); until then they stay in the ini.
    // Under sitesMutex too.
    std::map<Text, Text> iniPasswords;
    mutable std::mutex sitesMutex;
};

// A copy of the sites, safe on any thread.
std::vector<FtpSite> CopyFtpSites(const DirectoryTreeData& data);

// Sets the site's name to user + "@" + address and returns it.
Text DefaultSiteName(FtpSite& site);

// The tree's one instance, from start-up to exit.
DirectoryTreeData& TreeData();
