#pragma once
// The ".." row of a load of one path: it stands for the folder above the loaded one, which its
// 目录 cell holds. The root folder and an FTP site's root have none.

#include "browser/list/ListSource.h"

#include <optional>

struct ParentEntry {
    Text folder;           // the 目录 cell of the ".." row
    std::string fsFolder;  // its real bytes (local sources)
};

std::optional<ParentEntry> ParentEntryOf(const ListSource& source);
