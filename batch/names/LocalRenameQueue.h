#pragma once
// The local renames of an execution, made on a thread of their own one after another in the
// order they were pushed, and taken back in that order: a later rename may take a name that an
// earlier one freed, or fail on one that an earlier one took, exactly as if the run made them
// itself while it computes the next names.

#include "core/threads/JobPipeline.h"
#include "platform/FolderRenames.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

// One rename of an item within its folder, by real bytes.
struct LocalRenameJob {
    std::shared_ptr<const std::string> folder;  // shared with the undo entries of the folder
    std::string name;
    std::string newName;
    int error = 0;  // once made: 0 or the errno of the failure
};

class LocalRenameQueue {
public:
    // At most `capacity` renames are pushed and not taken back.
    explicit LocalRenameQueue(std::size_t capacity);

    void Push(LocalRenameJob job) { pipeline_.Push(std::move(job)); }
    // Whether the oldest rename not taken back is made (or passed over after Stop).
    bool OldestDone() const { return pipeline_.FrontDone(); }
    // The oldest rename not taken back, once made; nothing when Stop came before its turn.
    std::optional<LocalRenameJob> TakeOldest();
    // No rename that has not begun is made.
    void Stop() { pipeline_.Stop(); }

private:
    platform::FolderRenames renames_;  // the renaming thread's alone
    JobPipeline<LocalRenameJob> pipeline_;
};
