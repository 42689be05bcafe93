#pragma once
// FTP items in the file list: the row of an item known only by its path, and FTP paths as the
// status line may show them. Loading FTP folders is FtpFolderRows.h.

#include "browser/list/FileRow.h"

// The row of an FTP item known only by its path (an item an undo gave back its name): its name
// and 目录 cell from the path, nothing read from the server and nothing from the local disk.
FileRow FtpItemRow(const Text& ftpPath, bool isFolder);

// An FTP path as the status line may show it: the password of its host part left out.
Text PathForStatus(const Text& path);
