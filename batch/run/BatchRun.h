#pragma once
// One batch run: the request it was started with, its options and the per-row protocol that
// every executor follows (rows, the ".." entry, the preview limit, the stop flag, progress and
// failures), so that all columns behave alike.
//
// A run is the private state of the thread that runs it: the UI thread for a manual preview,
// an execution or an undo, the automatic-preview worker (on a snapshot of the list) otherwise.

#include "batch/run/BatchRunOptions.h"
#include "batch/run/ColumnSettings.h"
#include "batch/run/Columns.h"
#include "batch/run/FileListAccess.h"
#include "batch/undo/UndoRecord.h"

#include <chrono>
#include <functional>
#include <vector>

// What the UI thread hands to a run: the settings record of the shown column's panel (which says
// the column) and a snapshot of the function panel.
struct BatchRequest {
    ColumnSettings settings;
    FunctionPanelState functionPanel;

    ColumnId Column() const { return ColumnOf(settings); }
};

class BatchRun {
public:
    BatchRun(const BatchRequest& request, FileListAccess& list, bool preview, bool autoRun, UndoRecord& undo);

    const BatchRequest& request;
    FileListAccess& list;
    const bool preview;
    const bool autoRun;
    BatchRunOptions options;
    UndoRecord& undo;  // the run's undo record (a scratch one for previews)

    Text resultText;  // the current item's result
    int itemCount = 0;
    bool selectionOnly = false;
    std::vector<int> selectedItems;
    Text failureList;  // failed paths, each followed by CR LF
    int failureCount = 0;
    bool lastItemOk = false;
    bool shown = false;  // a manual run: progress, status and flags are shown
    bool skippedParentEntry = false;
    std::chrono::steady_clock::time_point startTime = std::chrono::steady_clock::now();
    // The automatic preview's test for a newer request; the run then ends after its row.
    std::function<bool()> superseded;

    // Appends the path (and the reason, when given) to the failure list and marks the item failed.
    void RecordFailure(const Text& path, const Text& reason = Text());

    // --- The per-row protocol -----------------------------------------------------------------
    // The list row of item i (i from 1).
    int RowOfItem(int i) const;
    // Item 1 whose name is ".." is the parent entry: passed over, not counted.
    bool IsParentEntry(int i, int row);
    // Counts a previewed row of an automatic preview; true when the preview limit is reached.
    bool CountPreviewedRow();
    // After each row: false when the run must end (stop button, another task, a newer automatic
    // request); otherwise moves the progress bar to i and processes window events.
    bool AfterRow(int i);
    bool KeepGoing() const;

private:
    int previewed_ = 0;
};
