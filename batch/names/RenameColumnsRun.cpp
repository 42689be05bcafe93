#include "batch/names/RenameColumnsRun.h"

#include "batch/fileops/MoveOrCopy.h"
#include "batch/names/FileNameText.h"
#include "batch/names/NameSettingsPreparation.h"
#include "batch/run/FailureReason.h"
#include "batch/run/PathText.h"
#include "batch/run/RowMarks.h"
#include "core/text/FtpPathText.h"
#include "core/text/PathParts.h"
#include "naming/rules/ColumnRules.h"
#include "naming/rules/RuleRow.h"
#include "platform/FolderRenames.h"
#include "platform/FsPath.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>

namespace {

// The rules see the texts; the item is named by its real bytes (fs fields), which the texts of a
// name that is not valid UTF-8 do not give back.
struct RowState {
    int row = 0;
    Text folder;
    Text name;
    Text path;
    std::string fsFolder;
    std::string fsName;
    std::string fsPath;
    bool isFolder = false;
    bool isFtp = false;
};

// The real bytes of a name the rule computed: the row's own when the rule left it as it was.
std::string FsNameOf(const Text& newName, const RowState& r)
{
    return newName == r.name ? r.fsName : newName.ToFsName();
}

// The real bytes of a folder that a rule computed from the row's path: the row's folder, or a
// folder below it, keeps the bytes of the row's folder.
std::string FsFolderOf(const Text& newFolder, const RowState& r)
{
    if (newFolder == r.folder)
        return r.fsFolder;
    if (newFolder.startsWith(r.folder + Text("/")))
        return JoinFsPath(r.fsFolder, newFolder.substr(r.folder.size() + 1).ToFsName());
    return newFolder.ToFsName();
}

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
    // A typed target folder is taken as typed; a path the rule computed from the row's path
    // keeps the bytes of the row's folder.
    const std::string fsFolder = movePath ? FsFolderOf(newFolder, r) : newFolder.ToFsName();
    const std::string destination = JoinFsPath(fsFolder, FsNameOf(newName, r));
    TransferOutcome outcome = MoveOrCopyItem(r.fsPath, destination, !run.undo.copyMode, r.isFolder,
                                             &run.undo.createdFolders, &run.services.Duplicates());
    for (PathChangeEntry& change : outcome.changes)
        run.undo.Add(std::move(change));
    run.lastItemOk = outcome.ok();
    if (outcome.status == TransferStatus::Done)
        run.list.SetRowFsPath(r.row, outcome.finalPath);
    if (outcome.status == TransferStatus::NothingToDo || outcome.status == TransferStatus::Skipped)
        mark = Text();  // left alone
    if (!outcome.ok()) {
        run.RecordFailure(r.path, TransferFailureReason(outcome));
        mark = outcome.status == TransferStatus::IntoItself ? IntoItselfMark() : FailedMark();
    }
    return outcome.status != TransferStatus::Stopped;
}

// The folder the undo entries of one folder share: the last one while the rows stay in it.
const std::shared_ptr<const std::string>& SharedFolder(std::shared_ptr<const std::string>& last,
                                                       const std::string& folder)
{
    if (!last || *last != folder)
        last = std::make_shared<const std::string>(folder);
    return last;
}

// The rename branch: the item keeps its folder and gets the new name. `undoFolder` is the folder
// of the previous undo entry.
void RenameRow(BatchRun& run, const RowState& r, const Text& newName, Text& mark,
               std::shared_ptr<const std::string>& undoFolder, platform::FolderRenames& renames)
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
    Text reason;  // the FTP renamer tells no reason
    std::string fsNewName;
    if (!IsSafeFileName(newName)) {
        run.lastItemOk = false;  // a separator or line break would move the item, not rename it
        reason = "新名称不合法"_t;
    } else if (r.isFtp) {
        run.lastItemOk = run.services.Ftp().RenameItem(r.path, newName);
    } else {
        fsNewName = newName.ToFsName();
        const int error = renames.Rename(r.fsFolder, r.fsName, fsNewName);
        run.lastItemOk = error == 0;
        if (!run.lastItemOk)
            reason = FailureReasonOf(error);
    }
    if (run.lastItemOk) {
        if (r.isFtp)
            run.undo.Add(RenameUndoEntry::Ftp(SharedFolder(undoFolder, r.folder.bytes()), r.name, newName,
                                              r.isFolder, run.list.RowSize(r.row)));
        else
            run.undo.Add(RenameUndoEntry::Local(SharedFolder(undoFolder, r.fsFolder), r.fsName,
                                                std::move(fsNewName), r.isFolder));
        run.list.SetCellText(r.row, kColumnName, newName);
    } else {
        run.RecordFailure(r.path, reason);
        mark = FailedMark();
    }
}

// The rows of the run renamed (or copied or moved) by `rule`. With replacesPaths the rule gives
// each item's new whole path.
void RenameRows(BatchRun& run, const std::function<Text(const RuleItem&)>& rule, bool replacesPaths)
{
    const bool transfers = replacesPaths || !run.options.targetFolder.empty();
    std::shared_ptr<const std::string> undoFolder;
    platform::FolderRenames renames;
    if (!run.preview && !transfers)
        run.undo.Reserve<RenameUndoEntry>(static_cast<std::size_t>(std::max(run.itemCount, 0)));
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
        r.fsFolder = run.list.RowFsFolder(r.row);
        r.fsName = run.list.RowFsName(r.row);
        r.fsPath = JoinFsPath(r.fsFolder, r.fsName);

        TakeRuleProblem();  // one left from an earlier call is not this row's
        Text newName = rule({RowPath(r.path, r.fsPath), r.folder, r.name, r.isFtp, r.isFolder});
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
            RenameRow(run, r, newName, mark, undoFolder, renames);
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
}

template <typename Record>
concept NameRecord = requires(RenameEngine& engine, const RuleItem& item, Record& settings)
{
    ApplyRule(engine, item, settings);
};

}  // namespace

bool RunRenameColumns(BatchRun& run)
{
    return std::visit(
        [&run](const auto& record) {
            using Record = std::decay_t<decltype(record)>;
            if constexpr (!NameRecord<Record>) {
                return false;
            } else {
                Record settings = record;  // the run's own: preparation and the rows advance it
                PrepareForRun(settings);
                bool replacesPaths = false;
                if constexpr (std::is_same_v<Record, ReplaceRenameSettings>) {
                    replacesPaths = settings.replacePath;
                    if (replacesPaths)
                        run.undo.copyMode = settings.keepOriginal;
                }
                RenameEngine& engine = run.services.Engine();
                RenameRows(
                    run, [&](const RuleItem& item) { return ApplyRule(engine, item, settings); },
                    replacesPaths);
                return true;
            }
        },
        run.request.settings);
}
