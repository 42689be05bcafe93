#pragma once
// The list's 新建文件 and 新建文件夹 (an empty file "新文件_N.txt" or an empty folder
// "新文件夹_N", N the first free number from 1) and the title edit of a web page. Nothing that
// exists is replaced.

#include "core/text/Text.h"

#include <string>

// The path of the first free new item in the folder (real bytes).
std::string FreeNewItemPath(const std::string& folder, bool isFolder);

// Creates the empty file or folder; 0 or the errno of the failure.
int CreateNewItem(const std::string& path, bool isFolder);

// The title of a web page: the text between the first <title> and the following </title>, any
// letter case, decoded by the page's byte-order mark (or declared UTF-8).
Text WebFileTitle(const std::string& fsPath);

// Replaces that title by `title` and writes the page back in its own encoding through a safe
// rewrite; false (the file as it was) when a marker is missing, the title cannot be held by the
// encoding or the file cannot be written.
bool SetWebPageTitle(const std::string& fsPath, const Text& title);
