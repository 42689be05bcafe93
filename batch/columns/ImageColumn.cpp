#include "batch/columns/ImageColumn.h"

#include "batch/columns/ChangedFileRows.h"
#include "batch/columns/ImageTransform.h"
#include "batch/fileops/PlaceNewFile.h"
#include "batch/run/FailureReason.h"
#include "batch/run/RowMarks.h"
#include "batch/run/SizeColumn.h"
#include "batch/undo/LeftState.h"
#include "core/files/FolderNaming.h"
#include "core/text/FtpPathText.h"
#include "platform/FileOps.h"
#include "platform/FsPath.h"
#include "platform/RegularFile.h"
#include "platform/rewrite/SafeRewrite.h"

namespace {

void Fail(BatchRun& run, int row, const Text& path, const Text& reason)
{
    run.list.SetCellText(row, kColumnPreview, FailedMark());
    run.RecordFailure(path, reason);
}

// Saves one converted picture and records it for undo.
void SavePicture(BatchRun& run, const ImageColumnSettings& settings, int row, const ImageOutcome& outcome,
                 ChangedFileRows& changed)
{
    const Text path = RowFullPath(run.list, row);
    const std::string fsPath = run.list.RowFsPath(row);
    const std::string_view bytes(outcome.bytes.constData(), static_cast<std::size_t>(outcome.bytes.size()));
    ImageUndoEntry entry{fsPath};
    // On a case-sensitive file system only the very same name is the same file.
    const bool same = outcome.newName == RowName(run.list, row);
    if (settings.keepUndo && same) {
        entry.keptOriginal = platform::ReadRegularFile(fsPath, entry.originalBytes) == 0;
        if (entry.keptOriginal)
            entry.timesBefore = ReadTimesBefore(fsPath, &entry.before);
    }
    if (same) {
        SafeRewrite rewrite(fsPath);
        if (!(rewrite.ok() && rewrite.Append(bytes) && rewrite.Commit()))
            return Fail(run, row, path, RewriteFailureReason(rewrite));
        if (entry.keptOriginal)
            run.undo.Add(std::move(entry));
        run.list.RefreshRowDetails(row);
        changed.Note(row);
    } else {
        const std::string destination = JoinFsPath(SplitFsPath(fsPath).first, outcome.newName.ToFsName());
        NewFilePlacement placement(destination, &run.undo.createdFolders);
        placement.Append(bytes);
        const TransferOutcome placed = placement.Place(&run.services.Duplicates());
        if (placed.status == TransferStatus::Skipped) {
            run.list.SetCellText(row, kColumnPreview, Text());
            return;
        }
        if (placed.status != TransferStatus::Done)
            return Fail(run, row, FsPathTextInFolders(destination), TransferFailureReason(placed));
        entry.newFile = {placed.finalPath, KeptPathOf(placed)};
        // The source goes only once its successor is in place; for undo it is put aside whole.
        int deleteError = 0;
        if (settings.deleteSource) {
            deleteError = settings.keepUndo
                              ? KeepAsideForUndo(fsPath, entry.keptSource, platform::AsideFor::Removal)
                              : platform::RemoveItemTree(fsPath);
            if (deleteError)
                entry.keptSource.clear();
        }
        run.undo.Add(std::move(entry));
        run.list.SetRowFsPath(row, placed.finalPath);
        run.list.RefreshRowDetails(row);
        changed.Note(row);  // a picture the duplicate prompt let it replace may be listed too
        // The new picture stays (and can be undone); the row says the source could not go.
        if (deleteError)
            return Fail(run, row, path, FailureReasonOf(deleteError));
    }
    run.list.SetCellText(row, kColumnPreview, DoneMark());
}

}  // namespace

bool RunImageColumn(BatchRun& run)
{
    const auto* given = std::get_if<ImageColumnSettings>(&run.request.settings);
    if (!given)
        return false;
    const ImageColumnSettings& settings = *given;
    const bool textWatermark = settings.watermark && settings.textWatermark;
    WatermarkCache cache;
    ChangedFileRows changed;
    for (int i = 1; i <= run.itemCount; ++i) {
        const int row = run.RowOfItem(i);
        const Text path = RowFullPath(run.list, row);
        if (IsFtpPath(path)) {
            run.list.SetCellText(row, kColumnPreview, "不支持FTP"_t);
        } else if (run.IsParentEntry(i, row)) {
            continue;
        } else if (run.preview) {
            const ImageOutcome outcome = TransformImage(settings, run.list.RowFsPath(row),
                                                        RowName(run.list, row), false, Text(), cache);
            run.list.SetCellText(row, kColumnPreview,
                                 outcome.ok ? outcome.newName : "×（"_t + outcome.reason + "）"_t);
            if (run.CountPreviewedRow())
                break;
        } else {
            run.list.SetCellText(row, kColumnPreview, WorkingMark());
            const std::string fsPath = run.list.RowFsPath(row);
            const Text text = textWatermark ? run.services.Engine().ExpandPlaceholders(settings.watermarkText,
                                                                                       {path, fsPath})
                                            : Text();
            const ImageOutcome outcome =
                DrawPictureOffThread(settings, fsPath, RowName(run.list, row), text, cache);
            if (outcome.ok)
                SavePicture(run, settings, row, outcome, changed);
            else
                Fail(run, row, path, outcome.reason);
        }
        if (!run.AfterRow(i))
            break;
    }
    if (!run.preview) {
        changed.ShowOtherRows(run.list, FileChangeKind::Contents);
        FitDetailColumns(run.list);
    }
    return true;
}
