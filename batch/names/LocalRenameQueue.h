#pragma once
// The local renames of an execution, made one after another in the order they were pushed. The
// results come back in that order too: a later rename may take a name that an earlier one freed,
// or fail on one that an earlier one took, exactly as if the run made them itself.

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "platform/FolderRenames.h"

// One rename of an item within its folder, by real bytes.
struct LocalRenameJob {
    std::shared_ptr<const std::string> folder;  // shared with the undo entries of the folder
    std::string name;
    std::string newName;
};

struct LocalRenameResult {
    LocalRenameJob job;
    bool ran = false;  // false: stopped before its turn, nothing was tried
    int error = 0;     // 0 or the errno of the failure
};

class LocalRenameQueue {
public:
    LocalRenameQueue() = default;
    LocalRenameQueue(const LocalRenameQueue&) = delete;
    LocalRenameQueue& operator=(const LocalRenameQueue&) = delete;

    void Push(LocalRenameJob job);
    // Pushed and not taken back yet.
    std::size_t Waiting() const { return done_.size(); }
    // The result of the oldest rename not taken back, when it is done; TakeOldest waits for it.
    std::optional<LocalRenameResult> TryTakeOldest();
    LocalRenameResult TakeOldest();
    // No rename that has not begun is made; they come back with ran false.
    void Stop();

private:
    platform::FolderRenames renames_;
    std::deque<LocalRenameResult> done_;
    bool stopped_ = false;
};
