#pragma once
// Renaming one item: local items on disk, FTP items through the renamer that the network layer
// installs.

#include "core/text/Text.h"

#include <functional>
#include <string>

// Renames `path` to `newPath` (real bytes) without ever replacing an existing item (a read-only
// item keeps its mode: renaming needs no write permission on the item itself). On failure *error,
// when given, receives the errno that tells why.
bool RenameLocalItem(const std::string& path, const std::string& newPath, int* error = nullptr);

// Renames the FTP item at `path` ("ftp:" path) to `newName` in the same remote folder.
using FtpRenamer = std::function<bool(const Text& path, const Text& newName)>;
void InstallFtpRenamer(FtpRenamer renamer);
// False when no renamer is installed or the rename fails.
bool RenameFtpItem(const Text& path, const Text& newName);
