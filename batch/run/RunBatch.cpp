#include "batch/run/RunBatch.h"

#include "batch/columns/ChangedFileRows.h"
#include "batch/run/FailureSummary.h"
#include "core/services/Threads.h"
#include "naming/rules/RenameEngine.h"

namespace {

long long SummaryTotal(const BatchRun& run)
{
    // Only the rows that were worked on count; the parent entry was passed over.
    return run.itemCount - (run.skippedParentEntry ? 1 : 0);
}

}  // namespace

void ResetBatchRun(BatchRun& run, bool showProgress)
{
    run.Start(showProgress);
    RenameEngine& engine = run.services.Engine();
    engine.SetRunOptions({.placeholdersOn = run.options.placeholdersOn, .nameScope = run.options.nameScope});
    if (run.options.placeholdersOn)
        engine.ResetNumberingCounters();
}

bool FinishBatchRun(BatchRun& run, const Text& message, bool preview)
{
    if (!run.Finish(message))
        return false;
    run.list.FitColumns(run.shown ? 0 : run.options.previewLimit, kColumnPreview);
    if (preview)
        return true;
    FittedColumns fit = DescribeColumn(run.request.Column()).fitAfterExecution;
    if (fit == kFitEveryColumn) {
        run.list.FitColumns(0);
        return true;
    }
    if (!run.options.targetFolder.empty())
        fit |= Fit({kColumnFolder});
    for (ListColumn column : kListColumns)
        if (fit & Fit({column}))
            run.list.FitColumns(0, column);
    return true;
}

bool RunBatch(BatchServices& services, const BatchRequest& request, FileListAccess& list, BatchMode mode,
              std::function<bool()> superseded)
{
    const bool autoRun = mode == BatchMode::AutoPreview;
    const bool preview = mode != BatchMode::Execute;
    // The automatic preview gives way to a command the user starts from the list.
    if (!services.Run().BeginListTask(autoRun, autoRun))
        return false;
    UndoRecord undo;  // what an execution changed; a preview's stays empty and is dropped
    BatchRun run(services, request, list, mode, undo);
    run.superseded = std::move(superseded);
    run.options = ReadRunOptions(request.functionPanel);
    undo.copyMode = !run.options.targetFolder.empty();
    undo.createdFolders.clear();
    if (!preview)
        services.Duplicates().Reset();

    const std::vector<int> selected = list.SelectedRows();
    if (!selected.empty()) {
        run.itemCount = static_cast<int>(selected.size());
        run.selectionOnly = true;
        run.selectedItems = selected;
    } else {
        run.itemCount = list.RowCount();
    }
    ResetBatchRun(run, !autoRun);
    ProcessPendingEvents();

    if (ColumnExecutor executor = services.Executors().Find(request.Column()))
        executor(run);
    run.RecordRowsLeft();
    // Rows inside a folder the run renamed or moved name the item where it is now.
    run.movedFolders.CarryRows(list);
    // Rows of a file that the answer 覆盖 replaced show what is there now, whichever column it was.
    if (!preview)
        ShowRowsOfReplacedFiles(list, undo);

    // The per-run phrase state goes while the run is still held: a preview waiting for the run
    // starts with a fresh one instead of racing this reset.
    services.Engine().ResetPhraseState();
    // An execution that had no item to work on says so rather than that it finished its work.
    const bool nothingToDo =
        !preview && SummaryTotal(run) <= 0 && run.failureCount == 0 && !run.runState.userStopped;
    const Text message = nothingToDo
                             ? "批处理完毕，没有要处理的项！"_t
                             : RunEndMessage(run, "批处理"_t + (preview ? "(预览)"_t : Text()), preview);
    const bool ok = FinishBatchRun(run, message, preview);
    // Changes that were made stay undoable even when another task took the run over.
    if (!preview) {
        if (!undo.Empty()) {
            services.History().Push(std::move(undo));
        } else {
            services.History().NoteRunWithoutUndo();
        }
        // A rename's box gives the hints of what makes a rename fail; any other column's names
        // the reasons that occurred.
        if (!run.failureList.empty())
            ShowFailureSummary(services.Ui(), SummaryTotal(run), run.failureCount, run.failureList,
                               "批量修改失败！"_t, SummaryOwner::MainWindow,
                               IsNameColumn(request.Column()) ? nullptr : &run.failureReasons);
    }
    return ok;
}
