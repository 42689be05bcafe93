#pragma once
// Writing a file that a column makes (a split part, a merged file, a converted picture) at a
// path that may be taken: the bytes go into a temporary file beside the destination, which is
// then moved into place through MoveOrCopyItem, so an existing file is replaced only on the
// duplicate prompt's answer 覆盖 (and kept aside for undo), 跳过 leaves it and writes nothing,
// 自动更名 picks a free numbered name.

#include "batch/fileops/MoveOrCopy.h"
#include "core/files/NewFileInFolder.h"

#include <functional>
#include <memory>
#include <string>

class NewFilePlacement {
public:
    // Creates the missing folders above `destination` (recorded in createdFolders) and the
    // temporary file; `ok()` false when either fails.
    NewFilePlacement(std::string destination, std::vector<std::string>* createdFolders);

    bool ok() const { return file_ && file_->ok(); }
    bool Append(std::string_view bytes) { return ok() && file_->Append(bytes); }
    std::uint64_t size() const { return file_ ? file_->size() : 0; }
    bool TruncateTo(std::uint64_t size) { return ok() && file_->TruncateTo(size); }

    // Finishes the file and moves it into place. A failed write gives Failed with its errno.
    TransferOutcome Place(DuplicatePrompt* prompt);

private:
    std::string destination_;
    std::vector<std::string>* createdFolders_;
    int folderError_ = 0;
    std::unique_ptr<NewFileInFolder> file_;
};

// The item that the answer 覆盖 put aside for the placed file, or "" (the placed file's one change).
std::string KeptPathOf(const TransferOutcome& outcome);

// Puts an item that the answer 覆盖 put aside back at `path` after the file placed there is
// removed; 0 or an errno.
int PutBackKept(const std::string& keptPath, const std::string& path);
