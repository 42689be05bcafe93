#pragma once
// The names of folders the folder dialog makes and renames: a new folder is "新建文件夹", or
// "新建文件夹 (2)", "新建文件夹 (3)" … where that name is taken, in UTF-8 as every name the
// program makes; a name typed for it is checked before anything on disk changes.

#include "core/text/Text.h"

#include <string>

// The first free name in `fsFolder` (its bytes); the result is the name's bytes.
std::string FreeDialogFolderName(const std::string& fsFolder);

// Why `typed` cannot name an item in `fsFolder` (empty when it can): empty, "." or "..", a "/"
// or a NUL in it, or an item already there of that name in UTF-8 or showing as it (a GBK name).
Text TypedFolderNameProblem(const std::string& fsFolder, const Text& typed);
