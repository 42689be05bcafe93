#include "batch/names/RenameColumnsRun.h"

#include "batch/fileops/MoveOrCopy.h"
#include "batch/names/FileNameText.h"
#include "batch/names/LocalRename.h"
#include "batch/names/NameColumnReaders.h"
#include "batch/names/NameRules.h"
#include "batch/run/PathText.h"
#include "core/text/PathParts.h"
#include "naming/rules/RuleRow.h"

#include <cstdint>
#include <optional>

namespace {

const Text& DoneMark()
{
    static const Text mark = "√"_t;
    return mark;
}

const Text& FailedMark()
{
    static const Text mark = "×"_t;
    return mark;
}

struct RowState {
    int row = 0;
    Text folder;
    Text name;
    Text path;
    bool isFolder = false;
    bool isFtp = false;
};

// The copy or move branch: a target folder, or the whole path that 替换路径 computed.
// Returns false when the run must end (停止全部).
bool TransferRow(BatchRun& run, const RowState& r, Text newName, const std::optional<Text>& movePath,
                 Text& mark)
{
    Text newFolder;
    if (movePath) {
        if (!movePath->startsWith(Text("/"))) {
            // Only a whole path names a place: a relative one would land in the working folder.
            run.resultText = *movePath;
            if (!run.preview) {
                run.RecordFailure(r.path, "新路径不是绝对路径"_t);
                mark = FailedMark();
            }
            return true;
        }
        newFolder = PathFolderPart(*movePath, true);
        newName = PathNamePart(*movePath, true);
        if (run.options.sanitiseNames)
            newName = SanitiseFileName(newName);
    } else {
        if (newName.empty())
            newName = r.name;
        newFolder = run.options.targetFolder;
    }
    run.resultText = newFolder + Text("/") + newName;
    if (run.preview)
        return true;
    if (!IsSafeFileName(newName)) {
        run.RecordFailure(r.path, "新名称不合法"_t);
        mark = FailedMark();
        return true;
    }
    TransferOutcome outcome =
        MoveOrCopyItem(r.path, run.resultText, !run.undo.copyMode, r.isFolder, &run.undo.createdFolders);
    for (PathChangeEntry& change : outcome.changes)
        run.undo.pathChanges.push_back(std::move(change));
    run.lastItemOk = outcome.ok();
    if (outcome.status == TransferStatus::Done) {
        run.list.SetCellText(r.row, kColumnName, PathNamePart(outcome.finalPath, true));
        run.list.SetCellText(r.row, kColumnFolder, PathFolderPart(outcome.finalPath, true));
    }
    if (outcome.status == TransferStatus::NothingToDo || outcome.status == TransferStatus::Skipped)
        mark = Text();  // left alone
    if (!outcome.ok()) {
        run.RecordFailure(r.path, TransferFailureReason(outcome));
        mark = outcome.status == TransferStatus::IntoItself ? IntoItselfMark() : FailedMark();
    }
    return outcome.status != TransferStatus::Stopped;
}

// The rename branch: the item keeps its folder and gets the new name.
void RenameRow(BatchRun& run, const RowState& r, const Text& newName, Text& mark)
{
    run.resultText = newName;
    // A name that begins with "." has an empty main name: the item keeps its name, as it does for
    // an empty or the same name, and execute leaves it unmarked.
    const bool emptyMainName = newName.startsWith(Text("."));
    if (newName == r.name || newName.empty() || emptyMainName) {
        if (emptyMainName)
            run.resultText = r.name;
        run.lastItemOk = true;
        mark = Text();
        return;
    }
    if (run.preview)
        return;
    if (!IsSafeFileName(newName)) {
        run.lastItemOk = false;  // a separator or line break would move the item, not rename it
    } else if (r.isFtp) {
        run.lastItemOk = RenameFtpItem(r.path, newName);
    } else {
        run.lastItemOk = RenameLocalItem(r.path, r.folder + Text("/") + newName);
    }
    if (run.lastItemOk) {
        const std::optional<std::int64_t> size = r.isFtp ? run.list.RowSize(r.row) : std::nullopt;
        run.undo.renames.push_back({r.folder, r.name, newName, r.isFolder, size});
        run.list.SetCellText(r.row, kColumnName, newName);
    } else {
        run.RecordFailure(r.path);
        mark = FailedMark();
    }
}

}  // namespace

bool RunRenameColumns(BatchRun& run)
{
    const ColumnId column = run.request.column;
    if (!IsNameColumn(column) || !HasNameRule(column))
        return false;
    NameColumnSettings settings;
    if (!ReadNameColumnSettings(column, run.request.panel, settings))
        return false;
    const bool replacesPaths = column == ColumnId::Replace && settings.replace.replacePath;
    if (replacesPaths)
        run.undo.copyMode = settings.replace.keepOriginal;
    const bool transfers = replacesPaths || !run.options.targetFolder.empty();
    RenameEngine& engine = RenameEngineObject();

    for (int i = 1; i <= run.itemCount; ++i) {
        RowState r;
        r.row = run.RowOfItem(i);
        r.folder = run.list.CellText(r.row, kColumnFolder);
        r.name = RowName(run.list, r.row);
        if (run.IsParentEntry(i, r.row))
            continue;
        r.isFolder = run.list.RowIsFolder(r.row);
        r.isFtp = IsFtpPath(r.folder);
        r.path = r.folder + Text("/") + r.name;
        // FTP items are never copied or moved into a local folder, nor given a path: passed over
        // before the rule, so that they take no line of a list.
        if (transfers && r.isFtp)
            continue;

        TakeRuleProblem();  // one left from an earlier call is not this row's
        Text newName =
            ApplyNameRule(column, engine, {r.path, r.folder, r.name, r.isFtp, r.isFolder}, settings)
                .value_or(r.name);
        const std::optional<Text> problem = TakeRuleProblem();
        std::optional<Text> movePath;
        if (replacesPaths)
            movePath = WithForwardSlashes(newName);
        else if (run.options.sanitiseNames)
            newName = SanitiseFileName(newName);

        Text mark = DoneMark();
        bool goOn = true;
        if (problem) {
            run.resultText = r.name;  // the rule could not name it: it stays as it is
            if (!run.preview) {
                run.RecordFailure(r.path, *problem);
                mark = FailedMark();
            }
        } else if (transfers) {
            goOn = TransferRow(run, r, newName, movePath, mark);
        } else {
            RenameRow(run, r, newName, mark);
        }

        if (run.preview) {
            run.list.SetCellText(r.row, kColumnPreview, run.resultText);
            if (run.CountPreviewedRow())
                break;
        } else {
            run.list.SetCellText(r.row, kColumnPreview, mark);
        }
        if (!goOn || !run.AfterRow(i))
            break;
    }
    return true;
}
