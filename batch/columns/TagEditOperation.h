#pragma once
// ApplyTagEditToFile: the per-file operation of the column 曲目x. It reads the file's tags by its
// extension, changes them as the settings say, and either describes the result for the preview
// column or writes it, keeping what the write replaced for undo.

#include "batch/columns/TagEditChanges.h"
#include "batch/undo/UndoRecord.h"

#include <optional>
#include <string>

class TagEngine;

struct TagEditFile {
    Text path;           // for showing, and for the failure list
    std::string fsPath;  // the file's real bytes, by which it is read and written
    Text folder;         // where relative lyrics and picture paths lie
    Text extension;      // lower case, without the dot
};

enum class TagEditStatus {
    Written,    // the file's tags changed
    LeftAlone,  // nothing to write, or the write changed no byte
    Failed,
};

struct TagEditResult {
    Text preview;  // preview mode: the text of the preview column
    TagEditStatus status = TagEditStatus::LeftAlone;
    Text failureReason;
    // Execute mode: every rewrite the run made of the file, also when a later writer failed, so
    // that undo can give back what did change.
    std::optional<TagUndoEntry> undo;
};

TagEditResult ApplyTagEditToFile(const TagEditSettings& settings, const TagEditFile& file, bool preview,
                                 const ExpandForFile& expand, const TagEngine& engine);
