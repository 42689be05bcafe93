#pragma once
// Renaming one local item on disk (FTP items go through the FTP backend).

#include "core/text/Text.h"

#include <string>

// Renames `path` to `newPath` (real bytes) without ever replacing an existing item (a read-only
// item keeps its mode: renaming needs no write permission on the item itself). On failure *error,
// when given, receives the errno that tells why.
bool RenameLocalItem(const std::string& path, const std::string& newPath, int* error = nullptr);
