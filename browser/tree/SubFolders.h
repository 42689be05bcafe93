#pragma once
// Reading the sub-folders of a local folder for the directory tree.
//
// A symbolic link to a folder counts as a folder (the tree reads lazily, so a link back to a
// parent costs nothing until it is opened). Folder attributes follow the port's rules: hidden
// is a name starting with "." or the hidden bit of user.DOSATTRIB, system is that attribute's
// system bit, read-only is a folder without any write bit.

#include "core/text/FsNameText.h"
#include "core/text/Text.h"

#include <string>
#include <vector>

// Attribute bits of the folder filters (the node filters of the tree's menu).
inline constexpr int kReadOnlyAttribute = 1;
inline constexpr int kHiddenAttribute = 2;
inline constexpr int kSystemAttribute = 4;

// Folders are named by their real bytes.

// Whether the folder has at least one sub-folder, hidden ones included; stops at the first.
bool HasSubFolders(const std::string& fsPath);

// The names (real bytes) of the folder's sub-folders whose attributes do not meet excludedMask,
// sorted by name without regard to letter case. An unreadable folder gives none. `naming`, when
// given, gets how the folder's names read, from all of them (files too).
std::vector<std::string> ListSubFolders(const std::string& fsPath, int excludedMask,
                                        FolderNaming* naming = nullptr);

// The attribute bits (1, 2, 4) of one folder; `name` is its last path element.
int FolderAttributes(const std::string& fsPath, const std::string& name);

// parent + "/" + name, without doubling the "/" of the root.
Text JoinTreePath(const Text& parent, const Text& name);
