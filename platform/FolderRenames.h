#pragma once
// Renames of items within one folder, by their names, through a handle on the folder: a run that
// renames thousands of items of a folder walks the folder's path once instead of twice per item.
// Every rename still never replaces an existing item (RenameNoReplace).

#include "platform/CallBatch.h"

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

// One rename of a batch: the item `name` of `folder` gets `newName` (real bytes, no separator).
struct FolderRename {
    const std::string* folder = nullptr;
    const std::string* name = nullptr;
    const std::string* newName = nullptr;
    int error = 0;  // once made: 0 or the errno of the failure
};

class FolderRenames {
public:
    // `way`: how RenameInTurn reaches the kernel (tests ask for each).
    explicit FolderRenames(CallBatch::Way way = CallBatch::Way::Ring) : way_(way) {}
    ~FolderRenames();
    FolderRenames(const FolderRenames&) = delete;
    FolderRenames& operator=(const FolderRenames&) = delete;

    // Renames the item `name` of `folder` to `newName` (real bytes, no separator) without
    // replacing anything. Returns 0 or the errno of the failure. The handle is kept while the
    // items come from the same folder.
    int Rename(const std::string& folder, const std::string& name, const std::string& newName);

    // Makes the renames one after the other, in their order, each as Rename makes it: a rename
    // may take a name that one before it freed. Where the kernel offers io_uring, the renames of
    // one folder go in one submission, and cost one switch into the kernel, not one each; on a
    // file system without RENAME_NOREPLACE they are made again one by one from the first refused.
    void RenameInTurn(std::span<FolderRename> renames);

private:
    // The handle on `folder`, opened unless it is the one held; -1 where it cannot be opened.
    int HandleOn(const std::string& folder);
    // Whether renameat2 answered as a file system that does not know RENAME_NOREPLACE.
    static bool RefusedAsUnknown(int error);
    // The first of the calls refused so; the count where none was.
    static std::size_t FirstRefusedAsUnknown(std::span<const BatchedCall> calls);
    // Whether none of the calls was made, nor may have been.
    static bool NoneMade(std::span<const BatchedCall> calls);
    // After renameat2 answered `error`: a file system without RENAME_NOREPLACE is given the
    // checked rename by whole paths.
    static int FallBackWhereUnsupported(int error, const std::string& folder, const std::string& name,
                                        const std::string& newName);

    const CallBatch::Way way_;
    std::string folder_;
    int handle_ = -1;  // -1: the folder could not be opened; renames go by whole paths
    bool opened_ = false;
    std::unique_ptr<CallBatch> batch_;  // from the first RenameInTurn on
    std::vector<BatchedCall> calls_;
};

}  // namespace platform
