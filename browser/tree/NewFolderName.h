#pragma once
// The name the tree's 新建 gives a new local folder: "新文件夹 " + n for the first n from 1 that no
// item in the folder has.

#include <string>

// `fsFolder` is the folder's real bytes; the result is the new name's bytes (UTF-8).
std::string FreeNewFolderName(const std::string& fsFolder);
