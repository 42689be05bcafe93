#pragma once
// The FTP sites' passwords in the secret store, as the site editor and the tree's site commands
// keep them: under each site's key, never beside the site in the ini.

#include "browser/tree/DirectoryTreeData.h"

// Stores the password under the site's key; an empty one removes what the key held.
void StoreSitePassword(const FtpSite& site, const Text& password);

// Removes the password filed under `key` when no site with an address has that key any more.
void ForgetUnusedSitePassword(const DirectoryTreeData& data, const Text& key);
