#pragma once
// The outcomes of an execution's rows, shown in the rows' order while their local renames are
// made on a thread of their own (LocalRenameQueue): a row's name cell, mark, failure line, undo
// entry and the progress that follows it wait until the renames before it are done. The list
// and the run are only ever touched here, on the run's own thread.

#include "batch/names/LocalRenameQueue.h"
#include "batch/run/BatchRun.h"

#include <deque>
#include <optional>

class RenamesInOrder {
public:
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

    explicit RenamesInOrder(BatchRun& run) : run_(run) {}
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

    BatchRun& run_;
    std::deque<Row> rows_;
    std::optional<LocalRenameQueue> renames_;  // from the first rename on
    bool ended_ = false;
};
