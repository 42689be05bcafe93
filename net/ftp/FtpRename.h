#pragma once
// Renaming one remote item by its FTP path: what the rename run, its undo, the list's in-place
// rename and the tree's label edit call for FTP items.

#include "core/text/Text.h"
#include "net/ftp/FtpRenameResult.h"

class FtpSiteSource;

// Renames the item at `ftpPath` to `newName` inside its remote folder. Unless `connected`, the
// session is first brought to the path's site (the source's site of its host part, EnterFtpFolder
// with the site alone). Never replaces an existing item (FtpRenameInSession); a new name that is
// not one path segment is refused. A connection that broke before the rename was sent is opened
// anew once and the rename tried again; a server that refuses the login gives its reply. When the
// connection breaks after the rename was sent, the session connects again and looks at both
// names: the item counts as renamed when only the new name is there, as not renamed when only the
// old one is, and as a failure that says so otherwise.
FtpRenameResult RenameFtpRemoteItem(const FtpSiteSource& sites, const Text& ftpPath, const Text& newName,
                                    bool connected = false);
