#pragma once
// Renames of items within one folder, by their names, through a handle on the folder: a run that
// renames thousands of items of a folder walks the folder's path once instead of twice per item.
// Every rename still never replaces an existing item (RenameNoReplace).

#include <string>

namespace platform {

class FolderRenames {
public:
    FolderRenames() = default;
    ~FolderRenames();
    FolderRenames(const FolderRenames&) = delete;
    FolderRenames& operator=(const FolderRenames&) = delete;

    // Renames the item `name` of `folder` to `newName` (real bytes, no separator) without
    // replacing anything. Returns 0 or the errno of the failure. The handle is kept while the
    // items come from the same folder.
    int Rename(const std::string& folder, const std::string& name, const std::string& newName);

private:
    std::string folder_;
    int handle_ = -1;  // -1: the folder could not be opened; renames go by whole paths
    bool opened_ = false;
};

}  // namespace platform
