#pragma once
// The names of local items where only a path is at hand (rows added one at a time, undo's
// failure lines, the list's folder column): a name that the reading rule leaves to its folder
// (core/text/FsNameText.h) looks at its folder's other names on disk, and only such a name
// does, so that reading a path stays free of folder reads almost always.

#include "core/text/FsNameText.h"

#include <string>

// The naming of a folder from the names it holds now; a folder that cannot be read is UTF-8.
FolderNaming ReadFolderNaming(const std::string& fsFolder);

// The naming that decides how `fsName` in `fsFolder` reads: the folder's, read from disk only
// when the reading rule leaves the name open.
FolderNaming NamingForName(const std::string& fsFolder, const std::string& fsName);

// The Text of a path, each name read in its folder's naming.
Text FsPathTextInFolders(const std::string& fsPath);
