#include "batch/columns/TagEditColumn.h"

#include "batch/fileops/MoveOrCopy.h"
#include "batch/run/SizeColumn.h"
#include "core/text/FtpPathText.h"
#include "core/text/PathParts.h"
#include "naming/convert/TextConversions.h"
#include "naming/rules/RenameEngine.h"
#include "platform/FsPath.h"
#include "tags/TagEngine.h"

TagEditFile TagEditFileOf(const Text& folder, const Text& name, const std::string& fsPath)
{
    return {folder + Text("/") + name, fsPath, folder, ChangeLetterCase(ExtensionOf(name), 1)};
}

Text TagEditRowStep(BatchRun& run, const TagEditSettings& settings, const TagEditFile& file)
{
    RenameEngine& engine = run.services.Engine();
    const RowPath rowPath(file.path, file.fsPath);
    const auto expand = [&](const Text& templateText) {
        return engine.ExpandPlaceholders(templateText, rowPath);
    };
    TagEditResult result = ApplyTagEditToFile(settings, file, run.preview, expand, TagEngineObject());
    if (run.preview) {
        run.resultText += result.preview;
        return Text();
    }
    run.lastItemOk = result.status != TagEditStatus::Failed;
    // A run into a target folder wrote copies, which its undo removes.
    if (result.undo && run.options.targetFolder.empty())
        run.undo.Add(std::move(*result.undo));
    switch (result.status) {
        case TagEditStatus::Written:
            return "√"_t;
        case TagEditStatus::LeftAlone:
            return Text();
        case TagEditStatus::Failed:
            break;
    }
    run.RecordFailure(file.path, result.failureReason);
    return "×"_t;
}

bool RunTagEditColumn(BatchRun& run)
{
    const auto* given = std::get_if<TagEditSettings>(&run.request.settings);
    if (!given)
        return false;
    const TagEditSettings settings = *given;
    for (int i = 1; i <= run.itemCount; ++i) {
        const int row = run.RowOfItem(i);
        Text folder = run.list.CellText(row, kColumnFolder);
        const Text name = RowName(run.list, row);
        if (run.IsParentEntry(i, row))
            continue;
        if (IsFtpPath(folder)) {
            run.list.SetCellText(row, kColumnPreview, run.preview ? "不支持FTP"_t : Text());
            if (run.preview && run.CountPreviewedRow())
                break;
            if (!run.AfterRow(i))
                break;
            continue;
        }
        run.lastItemOk = true;
        std::string fsPath = run.list.RowFsPath(row);
        run.resultText = Text();
        if (!run.options.targetFolder.empty()) {
            run.resultText = run.options.targetFolder + Text("/") + name;
            if (!run.preview) {
                const std::string destination =
                    JoinFsPath(run.options.targetFolder.ToFsName(), run.list.RowFsName(row));
                TransferOutcome outcome =
                    MoveOrCopyItem(fsPath, destination, !run.undo.copyMode, run.list.RowIsFolder(row),
                                   &run.undo.createdFolders, &run.services.Duplicates());
                for (PathChangeEntry& change : outcome.changes)
                    run.undo.Add(std::move(change));
                if (outcome.status != TransferStatus::Done) {
                    if (!outcome.ok()) {
                        run.RecordFailure(folder + Text("/") + name, TransferFailureReason(outcome));
                        run.list.SetCellText(row, kColumnPreview, "×"_t);
                    }
                    if (outcome.status == TransferStatus::Stopped || !run.AfterRow(i))
                        break;
                    continue;
                }
                run.list.SetRowFsPath(row, outcome.finalPath);
                fsPath = outcome.finalPath;
                folder = run.options.targetFolder;
            }
        }
        const Text mark = TagEditRowStep(run, settings, TagEditFileOf(folder, name, fsPath));
        if (run.preview) {
            run.list.SetCellText(row, kColumnPreview, run.resultText);
            if (run.CountPreviewedRow())
                break;
        } else {
            run.list.SetCellText(row, kColumnPreview, mark);
        }
        if (!run.AfterRow(i))
            break;
    }
    if (!run.preview)
        RefreshSizeColumn(run.list);
    return true;
}
