#pragma once
// The outcomes of an execution's rows, shown in the rows' order while their local renames are
// made, on a thread of their own where that pays (LocalRenameQueue): a row's name cell, mark,
// failure line, undo entry and the progress that follows it wait until the renames before it are
// done. The list and the run are only ever touched here, on the run's own thread.

#include "batch/names/LocalRenameQueue.h"
#include "batch/run/BatchRun.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

class RenamesInOrder {
public:
    // Rows whose outcome may wait at once: enough that the renaming thread stays busy for tens
    // of milliseconds while this one is held up (a loaded machine lets a thread wait that long
    // for a core), few enough that the names waiting take little memory (about 2 MB).
    static constexpr std::size_t kMostWaiting = 8192;

    // A row as the run decided it before anything was renamed.
    struct Row {
        int item = 0;
        int row = 0;
        Text path;  // the failure line's
        // A rename that was pushed: its result decides the rest.
        bool renames = false;
        Text newName;  // the name cell once it is done
        bool isFolder = false;
        // No rename: the 预览 cell and, for a failed row, the reason.
        Text mark;
        std::optional<Text> failure;
    };

    // At most `mostWaiting` rows wait at once (kMostWaiting unless a test wants the ring small),
    // and no more than the run has: a short run takes no room it does not use.
    // Where this thread makes the renames itself, rows wait only for the renames made together.
    explicit RenamesInOrder(BatchRun& run, std::size_t mostWaiting = kMostWaiting)
        : run_(run),
          ownThread_(LocalRenameQueue::ThreadPays()),
          mostWaiting_(std::clamp<std::size_t>(
              ownThread_ ? mostWaiting : std::min(mostWaiting, LocalRenameQueue::kMadeTogether), 1,
              static_cast<std::size_t>(std::max(run.itemCount, 1))))
    {
    }
    // Stops the renames not begun and records those that were made.
    ~RenamesInOrder();
    RenamesInOrder(const RenamesInOrder&) = delete;
    RenamesInOrder& operator=(const RenamesInOrder&) = delete;

    // Adds the next row, with its rename when it has one. False once the run must end (stop
    // button, another task); then no further row may be added.
    bool Add(Row row, std::optional<LocalRenameJob> rename = std::nullopt);
    // Shows every row added, waiting for their renames. False when the run must end.
    bool FinishAll();

private:
    // Shows the oldest row, waiting for its rename; false when the run must end.
    bool FinishOldest();
    // Shows the oldest rows while they need not wait.
    bool FinishReady();
    void Show(const Row& row, LocalRenameJob& rename);
    // After a stop: the renames already made are recorded and shown, the others leave their rows
    // as they were.
    void StopAndTakeBack();

    void PushRow(Row row);
    Row PopRow();

    BatchRun& run_;
    const bool ownThread_;  // whether the renames are made on a thread of their own
    const std::size_t mostWaiting_;
    // A ring of the rows waiting, the oldest at first_; it grows to mostWaiting_ places as rows
    // come and then reuses them, so that a row waiting costs no allocation.
    std::vector<Row> rows_;
    std::size_t first_ = 0;
    std::size_t waiting_ = 0;
    std::optional<LocalRenameQueue> renames_;  // from the first rename on
    bool ended_ = false;
};
