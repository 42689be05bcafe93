#include "batch/columns/FileOperationRun.h"

#include "batch/columns/ChangedFileRows.h"
#include "batch/fileops/MoveOrCopy.h"
#include "batch/run/RowMarks.h"
#include "batch/run/SizeColumn.h"
#include "core/text/FtpPathText.h"
#include "core/threads/JobPipeline.h"
#include "platform/FsPath.h"

#include <algorithm>

namespace {

const Text& NoFtpMark()
{
    static const Text mark = "不支持FTP"_t;
    return mark;
}

enum class TransferResult { Transferred, LeftAlone, Failed, StopRun };

// Copies (or moves) the row's item into the run's target folder before the operation. A link is
// copied as what it leads to: the operation changes the copy, never the original through it.
TransferResult TransferIntoTargetFolder(BatchRun& run, FileOperationItem& item, Text& mark)
{
    const std::string destination = JoinFsPath(run.options.targetFsFolder, run.list.RowFsName(item.row));
    TransferOutcome outcome =
        MoveOrCopyItem(item.fsPath, destination, !run.undo.copyMode, item.isFolder, &run.undo.createdFolders,
                       &run.services.Duplicates(), platform::LinkCopy::AsContent);
    for (PathChangeEntry& change : outcome.changes)
        run.undo.Add(std::move(change));
    switch (outcome.status) {
        case TransferStatus::Done:
            run.list.SetRowFsPath(item.row, outcome.finalPath);
            if (!run.undo.copyMode && item.isFolder)
                run.movedFolders.Record(item.fsPath, outcome.finalPath);
            item.fsPath = outcome.finalPath;
            item.folder = run.list.CellText(item.row, kColumnFolder);
            item.name = RowName(run.list, item.row);
            item.path = item.folder + Text("/") + item.name;
            item.transferred = true;
            return TransferResult::Transferred;
        case TransferStatus::NothingToDo:  // the target folder is the item's own: no copy to change
        case TransferStatus::Skipped:
            mark = Text();
            return TransferResult::LeftAlone;
        case TransferStatus::Stopped:
            mark = Text();
            return TransferResult::StopRun;
        case TransferStatus::IntoItself:
        case TransferStatus::Failed:
            break;
    }
    run.RecordFailure(item.path, TransferFailureReason(outcome));
    mark = outcome.status == TransferStatus::IntoItself ? IntoItselfMark() : FailedMark();
    return TransferResult::Failed;
}

// Fills the item of the run's i-th row; false for the parent entry, which the walk passes over.
bool ItemOfRow(BatchRun& run, int i, FileOperationItem& item)
{
    item.row = run.RowOfItem(i);
    if (run.IsParentEntry(i, item.row))
        return false;
    item.folder = run.list.CellText(item.row, kColumnFolder);
    item.name = RowName(run.list, item.row);
    return true;
}

// The local facts of the item, once it is known not to be an FTP row.
void FillLocalItem(BatchRun& run, FileOperationItem& item)
{
    item.path = item.folder + Text("/") + item.name;
    // An item inside a folder that an earlier row moved is where the folder went.
    item.fsPath = run.movedFolders.Follow(run.list.RowFsPath(item.row));
    item.isFolder = run.list.RowIsFolder(item.row);
}

// An execution's row as its result says: the failure line, the file's new size and times after
// a rewrite, and the mark unless the operation writes its own.
void SettleExecutedRow(BatchRun& run, FileOperationItem& item, const RowResult& result,
                       const FileOperationTraits& traits, ChangedFileRows& changed)
{
    if (result.outcome == RowOutcome::Failed)
        run.RecordFailure(item.path, result.reason);
    if (traits.rewritesContent && !traits.showsOwnDetails && result.outcome == RowOutcome::Done &&
        !item.isFolder)
        run.list.RefreshRowDetails(item.row);
    if ((traits.rewritesContent || traits.changesMetadata) && result.outcome == RowOutcome::Done)
        changed.Note(item.row, item.changedFile);
    item.changedFile.reset();
    if (traits.writesOwnMark)
        return;
    run.list.SetCellText(item.row, kColumnPreview, ExecutionMark(result));
}

// The item of the run's i-th row by its path alone, in the room of the row before (see
// FileOperationTraits::stepsReadCells); false for the parent entry.
bool PathItemOfRow(BatchRun& run, int i, FileOperationItem& item, bool& ftp)
{
    item.row = run.RowOfItem(i);
    if (run.IsParentEntry(i, item.row))
        return false;
    item.path.clear();  // a failure line's, read when needed
    ftp = run.list.RowIsFtp(item.row);
    if (ftp)
        return true;
    run.list.RowFsPathInto(item.row, item.fsPath);
    item.fsPath = run.movedFolders.Follow(std::move(item.fsPath));
    item.isFolder = run.list.RowIsFolder(item.row);
    return true;
}

void RunRowByRow(BatchRun& run, FileOperation& operation, const FileOperationTraits& traits,
                 ChangedFileRows& changed)
{
    const bool hasTarget = !run.options.targetFolder.empty();
    // An execution without a target folder whose operation reads no cells: a row costs no copy of
    // its texts and no new path.
    const bool byPathAlone = !run.preview && !hasTarget && !traits.stepsReadCells;
    FileOperationItem item;
    for (int i = 1; i <= run.itemCount; ++i) {
        bool ftp = false;
        if (byPathAlone) {
            if (!PathItemOfRow(run, i, item, ftp))
                continue;
        } else {
            item = FileOperationItem();
            if (!ItemOfRow(run, i, item))
                continue;
            ftp = IsFtpPath(item.folder);
        }
        if (ftp) {
            run.list.SetCellText(item.row, kColumnPreview, run.preview ? NoFtpMark() : Text());
            if (!run.AfterRow(i))
                break;
            continue;
        }
        if (!byPathAlone)
            FillLocalItem(run, item);
        if (hasTarget)
            item.targetPath = run.options.targetFolder + Text("/") + item.name;

        Text mark;
        if (!run.preview && hasTarget) {
            const TransferResult transfer = TransferIntoTargetFolder(run, item, mark);
            if (transfer != TransferResult::Transferred) {
                run.list.SetCellText(item.row, kColumnPreview, mark);
                if (transfer == TransferResult::StopRun || !run.AfterRow(i))
                    break;
                continue;
            }
        }
        // A row by its path alone is done before events run again: its working mark would never
        // be shown.
        if (!run.preview && !byPathAlone)
            run.list.SetCellText(item.row, kColumnPreview, WorkingMark());

        const RowResult result = operation.Apply(run, item);

        if (run.preview) {
            run.list.SetCellText(item.row, kColumnPreview, result.shown.value_or(item.targetPath));
            if (run.CountPreviewedRow())
                break;
        } else {
            if (byPathAlone && result.outcome == RowOutcome::Failed)
                item.path = RowFullPath(run.list, item.row);  // the failure line's
            SettleExecutedRow(run, item, result, traits, changed);
        }
        if (result.endsRun || !run.AfterRow(i))
            break;
    }
}

// One row of a split execution on its way through the workers. A row the walk is done with is
// used again for a later row, with its job and the room its path took.
struct SplitRow {
    int index = 0;  // the row's number in the run
    FileOperationItem item;
    bool ftp = false;
    std::unique_ptr<FileOperationJob> job;  // none: nothing for a worker to do
};

// Rows in the split run's pipeline at once at most.
constexpr std::size_t kSplitPipelineCapacity = 256;
// Rows handed to the workers together: a worker, the finishing thread and a waiting UI thread
// then wake once for that many rows, not once a row. Well below the capacity, so that the workers
// have rows while the UI thread completes a batch.
constexpr std::size_t kSplitBatch = 32;

// What a split row's steps get of the row, into the room of the row used before. False for an FTP
// row, which has no steps.
bool FillSplitRow(BatchRun& run, const FileOperationTraits& traits, SplitRow& row)
{
    const int listRow = row.item.row;
    if (traits.stepsReadCells) {
        row.item.folder = run.list.CellText(listRow, kColumnFolder);
        row.item.name = RowName(run.list, listRow);
        row.ftp = IsFtpPath(row.item.folder);
    } else {
        row.ftp = run.list.RowIsFtp(listRow);
    }
    if (row.ftp)
        return false;
    if (traits.stepsReadCells)
        row.item.path = row.item.folder + Text("/") + row.item.name;
    run.list.RowFsPathInto(listRow, row.item.fsPath);
    row.item.isFolder = run.list.RowIsFolder(listRow);
    return true;
}

// Completes a split row whose steps are over. After the run was told to end (`ending`), a job
// that was performed is still completed (its file changed: undo must know), the others are
// cleared. True when the run is to end after this row.
bool SettleSplitRow(BatchRun& run, FileOperation& operation, const FileOperationTraits& traits,
                    ChangedFileRows& changed, SplitRow& row, bool performed, bool ending)
{
    if (row.ftp || (row.job ? !performed : ending)) {
        run.list.SetCellText(row.item.row, kColumnPreview, Text());
        return row.ftp && !ending && !run.AfterRow(row.index);
    }
    const RowResult result = operation.Complete(run, row.item, row.job.get());
    if (result.outcome == RowOutcome::Failed && !traits.stepsReadCells)
        row.item.path = RowFullPath(run.list, row.item.row);  // the failure line's
    SettleExecutedRow(run, row.item, result, traits, changed);
    if (ending) {
        run.CountRowDoneAfterEnd();
        return false;
    }
    return result.endsRun || !run.AfterRow(row.index);
}

void RunSplit(BatchRun& run, FileOperation& operation, const FileOperationTraits& traits,
              ChangedFileRows& changed)
{
    JobPipeline<SplitRow>::Work finish;
    if (traits.finishingThread) {
        finish = [](SplitRow& row) {
            if (row.job)
                row.job->Finish();
        };
    }
    JobPipeline<SplitRow> pipeline(
        traits.workers,
        [finishing = traits.finishingThread](SplitRow& row) {
            if (!row.job)
                return;
            row.job->Perform();
            if (!finishing)
                row.job->Finish();
        },
        kSplitPipelineCapacity, std::move(finish), traits.rowsInBatches ? kSplitBatch : 1);
    std::vector<SplitRow> spare;  // rows done with
    spare.reserve(kSplitPipelineCapacity + 1);
    const auto takeSpare = [&spare] {
        if (spare.empty())
            return SplitRow();
        SplitRow row = std::move(spare.back());
        spare.pop_back();
        return row;
    };
    bool ending = false;
    const auto settleOldest = [&](SplitRow& row, bool performed) {
        if (SettleSplitRow(run, operation, traits, changed, row, performed, ending)) {
            ending = true;
            pipeline.Stop();
        }
    };
    const auto completeOldest = [&] {
        bool performed = false;
        SplitRow row = pipeline.Pop(performed);
        settleOldest(row, performed);
        if (!traits.stepsReadCells)
            row.item.path.clear();  // the steps of a later row get none
        spare.push_back(std::move(row));
    };

    for (int i = 1; i <= run.itemCount && !ending; ++i) {
        SplitRow row = takeSpare();
        row.index = i;
        row.item.row = run.RowOfItem(i);
        if (run.IsParentEntry(i, row.item.row)) {
            spare.push_back(std::move(row));
            continue;
        }
        if (FillSplitRow(run, traits, row)) {
            run.list.SetCellText(row.item.row, kColumnPreview, WorkingMark());
            operation.Prepare(run, row.item, row.job);
        } else {
            row.job.reset();
        }
        while (!ending && pipeline.Pending() > 0 && (pipeline.Full() || pipeline.FrontDone()))
            completeOldest();
        if (ending) {
            run.list.SetCellText(row.item.row, kColumnPreview, Text());
            break;
        }
        pipeline.Push(std::move(row));
    }
    while (pipeline.Pending() > 0)
        completeOldest();
}

// The split steps on the run's own thread, kSplitBatch rows at a time: the rows prepared, their
// jobs performed together, then each finished and completed in row order. A row's working mark is
// set only where the steps read cells: a batch is done before the list is painted again.
void RunInBatches(BatchRun& run, FileOperation& operation, const FileOperationTraits& traits,
                  ChangedFileRows& changed)
{
    std::vector<SplitRow> batch(kSplitBatch);
    std::vector<FileOperationJob*> jobs;
    jobs.reserve(kSplitBatch);
    bool ending = false;
    for (int i = 1; i <= run.itemCount && !ending;) {
        std::size_t count = 0;
        jobs.clear();
        for (; i <= run.itemCount && count < batch.size(); ++i) {
            SplitRow& row = batch[count];
            row.index = i;
            row.item.row = run.RowOfItem(i);
            if (run.IsParentEntry(i, row.item.row))
                continue;
            if (FillSplitRow(run, traits, row)) {
                if (traits.stepsReadCells)
                    run.list.SetCellText(row.item.row, kColumnPreview, WorkingMark());
                operation.Prepare(run, row.item, row.job);
                if (row.job)
                    jobs.push_back(row.job.get());
            } else {
                row.job.reset();
            }
            ++count;
        }
        operation.PerformBatch(jobs);
        // Every job of the batch was performed: each is finished and completed, also after the
        // run was told to end.
        for (std::size_t k = 0; k < count; ++k) {
            SplitRow& row = batch[k];
            if (row.job)
                row.job->Finish();
            ending = SettleSplitRow(run, operation, traits, changed, row, true, ending) || ending;
            if (!traits.stepsReadCells)
                row.item.path.clear();  // the steps of a later row get none
        }
    }
}
}  // namespace

void FileOperation::Prepare(BatchRun&, FileOperationItem&, std::unique_ptr<FileOperationJob>& job)
{
    job.reset();
}

RowResult FileOperation::Complete(BatchRun&, FileOperationItem&, FileOperationJob*)
{
    return {};
}

void FileOperation::PerformBatch(std::span<FileOperationJob* const> jobs)
{
    for (FileOperationJob* job : jobs)
        job->Perform();
}

RowResult FileOperation::ApplyBySteps(BatchRun& run, FileOperationItem& item)
{
    std::unique_ptr<FileOperationJob> job;
    Prepare(run, item, job);
    if (job) {
        job->Perform();
        job->Finish();
    }
    return Complete(run, item, job.get());
}

bool RunFileOperation(BatchRun& run, FileOperation& operation)
{
    const FileOperationTraits traits = operation.Traits();
    if (traits.copyMode)
        run.undo.copyMode = *traits.copyMode;
    const bool split = !run.preview && run.options.targetFolder.empty();
    ChangedFileRows changed;
    if (!run.preview && (traits.rewritesContent || traits.changesMetadata))
        changed.Reserve(static_cast<std::size_t>(std::max(run.itemCount, 0)));
    if (split && traits.workers > 0)
        RunSplit(run, operation, traits, changed);
    else if (split && traits.performsInBatches)
        RunInBatches(run, operation, traits, changed);
    else
        RunRowByRow(run, operation, traits, changed);
    changed.ShowOtherRows(
        run.list, traits.rewritesContent ? FileChangeKind::Contents : FileChangeKind::SameTimesOrAttributes);
    if (!run.preview && traits.rewritesContent)
        FitDetailColumns(run.list);
    return true;
}
