#pragma once
// Puts a downloaded body at its path as a new file: written in full beside it first, then moved
// into place, so a failed write leaves nothing behind and an existing file is replaced only by
// the duplicate prompt's answer (kept aside for undo, as a copy's would be).

#include "batch/fileops/MoveOrCopy.h"

#include <string>
#include <string_view>

// The outcome's changes name a created item (oldPath empty) for undo in copy mode.
TransferOutcome SaveDownloadedFile(std::string_view body, const std::string& destination,
                                   std::vector<std::string>* createdFolders, DuplicatePrompt* prompt);
