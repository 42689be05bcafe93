#pragma once
// What the columns that make new files (分割, 合并) share around their runs: where a template
// puts a new file, the message that they have no preview, and the list afterwards (only the new
// files, or without the rows of items the run deleted).

#include "batch/run/BatchRun.h"

#include <optional>
#include <string>
#include <vector>

// The message of a preview of a column that only executes.
Text NoPreviewMessage();
// For a preview: the message in a manual one, nothing in an automatic one; true then.
bool AnswerPreview(BatchRun& run);

// The template expanded for the row's item as a path (RenameEngine::ExpandPathTemplate); a
// relative result lies in the item's folder. Real bytes, the row's folder kept as it is on disk
// (ExpandedPathBytes); nothing when the row must be refused with DotElementReason().
std::optional<std::string> ExpandedOutputPath(BatchRun& run, const Text& pathTemplate, const Text& path,
                                              const std::string& fsPath);

// After the run: with listMade the list shows only the files made, in order (those that exist);
// else, when the run deleted items, their rows go and the other rows stay in their order.
void ListAfterRun(FileListAccess& list, const std::vector<std::string>& made, bool listMade, bool deleted);
