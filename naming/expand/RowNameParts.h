#pragma once
// The name parts of the row an expansion works on: derived from its path unless the caller
// already knows them.

#include "core/text/Text.h"
#include "naming/expand/RowPath.h"

#include <optional>

struct KnownNameParts;

struct RowNameParts {
    Text path;
    std::string fsPath;  // the real bytes by which a local file is opened
    bool isFtp = false;
    Text folder;      // the path before its last separator
    Text parentName;  // the name of the folder that holds the item
    Text fileName;    // mainName, a dot and extension (no dot when the extension is empty)
    Text mainName;
    Text extension;                // without the dot
    std::optional<bool> isFolder;  // given by the caller, else looked up when a kind asks
};

RowNameParts DeriveNameParts(const RowPath& path, const KnownNameParts& known);

// Whether the item (by its real bytes) is a folder as its attribute word says; a path that cannot
// be read (a missing item, an FTP path) counts as a folder, as its attribute word -1 has every bit set.
bool PathReadsAsFolder(const std::string& fsPath, bool isFtp);
