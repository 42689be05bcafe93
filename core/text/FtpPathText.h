#pragma once
// The one test for the FTP path form, shared by the list, the tree, the rename engine and the
// previews: an FTP item's path begins with "ftp:" (written "FTP://" by the tree, "ftp://" by users).

#include "core/text/Text.h"

// True when the path starts with "ftp:" in any letter case.
bool IsFtpPath(const Text& path);
