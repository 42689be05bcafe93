#pragma once
// The local renames of an execution, made one after another in the order they were pushed, and
// taken back in that order: a later rename may take a name that an earlier one freed, or fail on
// one that an earlier one took, exactly as if the run made them itself while it computes the next
// names. Where the process may use more than one core they are made on a thread of their own;
// on a single core that thread could only take turns with the run's, each hand-over costing a
// wake-up and a switch, so the run's thread makes them itself, a few hundred at a time, in one
// submission to the kernel where it can (FolderRenames::RenameInTurn).

#include "core/threads/JobPipeline.h"
#include "platform/FolderRenames.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// One rename of an item within its folder, by real bytes.
struct LocalRenameJob {
    std::shared_ptr<const std::string> folder;  // shared with the undo entries of the folder
    std::string name;
    std::string newName;
    int error = 0;  // once made: 0 or the errno of the failure
};

class LocalRenameQueue {
public:
    // At most `capacity` renames are pushed and not taken back. `ownThread`: whether the renames
    // are made on a thread of their own (see above).
    LocalRenameQueue(std::size_t capacity, bool ownThread);

    void Push(LocalRenameJob job);
    // Whether the oldest rename not taken back is made (or passed over after Stop).
    bool OldestDone() const { return pipeline_ ? pipeline_->FrontDone() : made_ > 0; }
    // Whether waiting for the oldest rename means waiting for another thread.
    bool MadeElsewhere() const { return pipeline_.has_value(); }
    // The oldest rename not taken back, once made (made now if it is this thread's to make);
    // nothing when Stop came before its turn.
    std::optional<LocalRenameJob> TakeOldest();
    // No rename that has not begun is made.
    void Stop();

    // Whether renames get a thread of their own on the cores this process may use now.
    static bool ThreadPays();
    // Without one, the renames the run's thread makes at a time.
    static constexpr std::size_t kMadeTogether = 256;

private:
    void MakeAll();

    platform::FolderRenames renames_;  // the renaming thread's alone, or the run's where it has none
    std::optional<JobPipeline<LocalRenameJob>> pipeline_;
    // Without a thread of their own: the renames pushed and not taken back, the first made_ of
    // them made.
    std::deque<LocalRenameJob> pushed_;
    std::size_t made_ = 0;
    bool stopped_ = false;
    std::vector<platform::FolderRename> together_;  // the renames MakeAll makes
};
