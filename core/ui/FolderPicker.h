#pragma once
// Choosing a folder.

#include "core/text/Text.h"

#include <optional>

// Shows the folder dialog at `initialFolder` and returns the chosen folder's path exactly as
// chosen (blanks at either end belong to the name), or "" when the user cancels. The title is
// the given one, also when empty, else "请选择一个文件夹". includeFiles lists files as well.
// The dialog always has a path field and can be resized.
Text BrowseForFolder(const Text& initialFolder, const std::optional<Text>& title = std::nullopt,
                     bool includeFiles = false);
