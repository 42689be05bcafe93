#pragma once
// Copy or move of one file or folder tree to a new full path, creating the missing folders on
// the way and recording them for undo.
//
// Nothing that exists is replaced without the duplicate prompt's answer (or, for undo, at all).
// The outcome lists the path changes that really happened, so that undo reverses exactly those:
// a copy onto itself and a skipped file record nothing; a folder created by the transfer is one
// change; into a folder that existed before, every file is a change of its own, so undo never
// removes what was there before. A file replaced by the answer 覆盖 is renamed aside, not
// deleted: its change's keptPath names it, and whoever takes the changes owns it (the undo
// record, which removes it when it is dropped; a caller that keeps no undo calls DiscardKeptItems).

#include "batch/fileops/DuplicatePrompt.h"
#include "batch/undo/UndoRecord.h"
#include "core/text/Text.h"
#include "platform/FileOps.h"

#include <optional>
#include <string>
#include <vector>

enum class TransferStatus {
    Done,         // the item (or what was asked of it) was copied or moved
    NothingToDo,  // source and destination are the same item
    Skipped,      // the destination existed and the answer was 跳过
    Failed,
    IntoItself,  // a folder to itself or below itself: refused
    Stopped,     // the answer was 停止全部
};

struct TransferOutcome {
    TransferStatus status = TransferStatus::Failed;
    std::string finalPath;                 // where the item went (a numbered path after 自动更名)
    std::vector<PathChangeEntry> changes;  // what happened, also when the item failed in part
    int error = 0;                         // errno of the first failure, when one is known

    bool ok() const
    {
        return status == TransferStatus::Done || status == TransferStatus::NothingToDo ||
               status == TransferStatus::Skipped;
    }
};

// Copies or moves `source` to `destination` (local paths by their real bytes, with "/"). isFolder,
// when not given, comes from the source. Folders created above the destination are appended to
// createdFolders. A file whose destination exists is asked about through `prompt` (its stored
// answer while asking is off); without a prompt it is never replaced and fails (undo). A copy of a
// file takes a symbolic link by `links`; a move, and the links inside a folder, stay links.
TransferOutcome MoveOrCopyItem(const std::string& source, const std::string& destination, bool move,
                               std::optional<bool> isFolder, std::vector<std::string>* createdFolders,
                               DuplicatePrompt* prompt,
                               platform::LinkCopy links = platform::LinkCopy::AsLink);

// Creates the folders above the last element of `path` that do not exist, upper ones first,
// appending each one created to createdFolders (when given). False when one cannot be created.
bool CreateMissingFolders(const std::string& path, std::vector<std::string>* createdFolders);
// The same, returning 0 or the errno of the folder that could not be created.
int MakeMissingFolders(const std::string& path, std::vector<std::string>* createdFolders);

// The row mark of a refused folder transfer, and its reason alone.
Text IntoItselfMark();
Text IntoItselfReason();

// Why a transfer that is not ok failed, for the failure summary.
Text TransferFailureReason(const TransferOutcome& outcome);
