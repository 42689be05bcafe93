#include "batch/columns/FileOperationRun.h"

#include "batch/fileops/MoveOrCopy.h"
#include "batch/run/RowMarks.h"
#include "batch/run/SizeColumn.h"
#include "core/text/FtpPathText.h"
#include "platform/FsPath.h"

namespace {

const Text& NoFtpMark()
{
    static const Text mark = "不支持FTP"_t;
    return mark;
}

enum class TransferResult { Transferred, LeftAlone, Failed, StopRun };

// Copies (or moves) the row's item into the run's target folder before the operation.
TransferResult TransferIntoTargetFolder(BatchRun& run, FileOperationItem& item, Text& mark)
{
    const std::string destination =
        JoinFsPath(run.options.targetFolder.ToFsName(), run.list.RowFsName(item.row));
    TransferOutcome outcome = MoveOrCopyItem(item.fsPath, destination, !run.undo.copyMode, item.isFolder,
                                             &run.undo.createdFolders, &run.services.Duplicates());
    for (PathChangeEntry& change : outcome.changes)
        run.undo.Add(std::move(change));
    switch (outcome.status) {
        case TransferStatus::Done:
            run.list.SetRowFsPath(item.row, outcome.finalPath);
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

}  // namespace

bool RunFileOperation(BatchRun& run, FileOperation& operation)
{
    const FileOperationTraits traits = operation.Traits();
    if (traits.copyMode)
        run.undo.copyMode = *traits.copyMode;
    const bool hasTarget = !run.options.targetFolder.empty();

    for (int i = 1; i <= run.itemCount; ++i) {
        FileOperationItem item;
        item.row = run.RowOfItem(i);
        if (run.IsParentEntry(i, item.row))
            continue;
        item.folder = run.list.CellText(item.row, kColumnFolder);
        item.name = RowName(run.list, item.row);
        if (IsFtpPath(item.folder)) {
            run.list.SetCellText(item.row, kColumnPreview, run.preview ? NoFtpMark() : Text());
            if (!run.AfterRow(i))
                break;
            continue;
        }
        item.path = item.folder + Text("/") + item.name;
        item.fsPath = run.list.RowFsPath(item.row);
        item.isFolder = run.list.RowIsFolder(item.row);
        run.lastItemOk = true;
        run.resultText = hasTarget ? run.options.targetFolder + Text("/") + item.name : Text();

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
        if (!run.preview)
            run.list.SetCellText(item.row, kColumnPreview, WorkingMark());

        const bool goOn = operation.Apply(run, item);

        if (run.preview) {
            run.list.SetCellText(item.row, kColumnPreview, run.resultText);
            if (run.CountPreviewedRow())
                break;
        } else if (!traits.writesOwnMark) {
            mark = !run.lastItemOk ? FailedMark() : item.leftAlone ? Text() : DoneMark();
            run.list.SetCellText(item.row, kColumnPreview, mark);
        }
        if (!goOn || !run.AfterRow(i))
            break;
    }
    if (!run.preview && traits.refreshesSizes)
        RefreshSizeColumn(run.list);
    return true;
}
