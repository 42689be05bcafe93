#pragma once
// The names of local items where only a path is at hand (rows added one at a time, undo's
// failure lines, the list's folder column): a name that the reading rule leaves to its folder, or
// reads as UTF-8 on weak evidence only (core/text/FsNameText.h), looks at its folder's other names on
// disk, and only such a name does, so that reading a path stays free of folder reads almost always.
// The folder is read only until its naming is known as far as the name needs: an open name stops at
// the first GBK-only name, a weak UTF-8 one at the first name read as UTF-8 on strong evidence.

#include "core/text/FsNameText.h"

#include <string>

// The naming of a folder from the names it holds now, read until it is settled; a folder that cannot
// be read is UTF-8.
FolderNaming ReadFolderNaming(const std::string& fsFolder);

// The naming that decides how `fsName` in `fsFolder` reads: the folder's, read from disk only when
// its folder may decide how the name reads (NameReadingWaitsOnFolder).
FolderNaming NamingForName(const std::string& fsFolder, const std::string& fsName);

// The Text of a path, each name read in its folder's naming.
Text FsPathTextInFolders(const std::string& fsPath);
