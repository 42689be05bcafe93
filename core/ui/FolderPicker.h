#pragma once
// Choosing a folder.

#include "core/text/Text.h"

#include <optional>
#include <string>

// Shows the folder dialog (core/ui/FolderDialog.h) at `initialFsFolder` (its bytes) and returns
// the chosen folder's bytes exactly as chosen (blanks at either end belong to the name), or ""
// when the user cancels. The title is the given one, also when empty, else "请选择一个文件夹".
// includeFiles lists files as well. The dialog always has a path field and can be resized.
// `listFsFolder`, the folder of the list for the list's actions, is a place of the dialog's tree
// and selected when there is no initial folder; else the home folder is.
std::string BrowseForFolder(const std::string& initialFsFolder,
                            const std::optional<Text>& title = std::nullopt, bool includeFiles = false,
                            const std::string& listFsFolder = std::string());
