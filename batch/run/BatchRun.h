#pragma once
// One batch run: the request it was started with, its options, its undo record and the rows it
// works on (the selection, the ".." entry, the preview limit). Its progress (RunProgress: item
// count, failures, progress bar, stop flag) follows the protocol that undo follows too, so that
// all columns and undo behave alike.
//
// A run is the private state of the thread that runs it: the UI thread for a manual preview,
// an execution or an undo, the automatic-preview worker (on a snapshot of the list) otherwise.

#include "batch/run/BatchMode.h"
#include "batch/run/BatchRunOptions.h"
#include "batch/run/BatchServices.h"
#include "batch/run/ColumnSettings.h"
#include "batch/run/Columns.h"
#include "batch/run/FileListAccess.h"
#include "batch/run/MovedFolders.h"
#include "batch/run/RunProgress.h"
#include "batch/undo/RowsLeftRecorder.h"
#include "batch/undo/UndoRecord.h"
#include "core/files/TypedPathBytes.h"

#include <vector>

// What the UI thread hands to a run: the settings record of the shown column's panel (which says
// the column) and a snapshot of the function panel.
struct BatchRequest {
    ColumnSettings settings;
    FunctionPanelState functionPanel;

    ColumnId Column() const { return ColumnOf(settings); }
};

class BatchRun : public RunProgress {
public:
    BatchRun(BatchServices& services, const BatchRequest& request, FileListAccess& list, BatchMode mode,
             UndoRecord& undo);

    BatchServices& services;
    const BatchRequest& request;
    FileListAccess& list;
    const bool preview;  // every mode but Execute
    const bool autoRun;  // AutoPreview
    BatchRunOptions options;
    UndoRecord& undo;  // the run's undo record (a scratch one for previews)

    bool selectionOnly = false;
    std::vector<int> selectedItems;
    // The folders an execution renamed or moved: later rows inside them are followed there.
    MovedFolders movedFolders;
    // Existing folders that a path the rules computed names as they show (named in GBK): each
    // folder's names read once per run (the run makes only UTF-8 names, which it never needs).
    TypedPathResolver typedPaths;

    // The list row of item i (i from 1).
    int RowOfItem(int i) const;
    // Item 1 whose name is ".." is the parent entry: passed over, not counted.
    bool IsParentEntry(int i, int row);
    // Counts a previewed row of an automatic preview; true when the preview limit is reached.
    bool CountPreviewedRow();
    // Records what the rows done so far left for undo (each row's changes once; AfterRow calls
    // it, the run's end once more for a last row that ended the run).
    void RecordRowsLeft();

protected:
    void RowDone() override { RecordRowsLeft(); }

private:
    int previewed_ = 0;
    RowsLeftRecorder leftRecorder_;
};
