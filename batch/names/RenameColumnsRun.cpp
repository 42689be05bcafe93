#include "batch/names/RenameColumnsRun.h"

#include "batch/fileops/MoveOrCopy.h"
#include "batch/names/FileNameText.h"
#include "batch/names/HeldFolderRenames.h"
#include "batch/names/NameSettingsPreparation.h"
#include "batch/names/RenamesInOrder.h"
#include "batch/names/RuleProblemStatus.h"
#include "batch/run/FailureReason.h"
#include "batch/run/PathText.h"
#include "batch/run/RowMarks.h"
#include "batch/run/RowResult.h"
#include "core/text/FtpPathText.h"
#include "core/text/PathParts.h"
#include "naming/expand/PathTemplate.h"
#include "naming/expand/TagReadAhead.h"
#include "naming/rules/ColumnRules.h"
#include "naming/rules/RuleRow.h"
#include "net/ftp/FtpBackend.h"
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
// name that is not valid UTF-8 do not give back. The texts and the whole path live in the rule's
// item, built once per row.
struct RowState {
    int item = 0;
    int row = 0;
    RuleItem rule{.path = RowPath(Text())};
    std::string fsFolder;
    std::string fsName;
    bool isFolder = false;
    bool isFtp = false;

    const Text& Folder() const { return rule.folder; }
    const Text& Name() const { return rule.name; }
    const Text& Path() const { return rule.path.text; }
    const std::string& FsPath() const { return rule.path.fs; }
};

// The real bytes of a name the rule computed: the row's own when the rule left it as it was.
std::string FsNameOf(const Text& newName, const RowState& r)
{
    return newName == r.Name() ? r.fsName : newName.ToFsName();
}

// The real bytes of a folder that a rule computed from the row's path: the row's folder, or a
// folder below it, keeps the bytes of the row's folder; an existing folder elsewhere (one the
// user typed into the rule, named in GBK) is found as it shows.
std::string FsFolderOf(BatchRun& run, const Text& newFolder, const RowState& r)
{
    if (newFolder == r.Folder())
        return r.fsFolder;
    return ResolvedPathBytes(newFolder, r.rule.path, run.typedPaths);
}

// The copy or move branch: a target folder, or the whole path that 替换路径 computed. A preview
// shows where the item would go.
RowResult TransferRow(BatchRun& run, const RowState& r, Text newName, const std::optional<Text>& movePath)
{
    Text newFolder;
    if (movePath) {
        if (!movePath->startsWith(Text("/"))) {
            // Only a whole path names a place: a relative one would land in the working folder.
            if (run.preview)
                return RowResult::Shown(*movePath);
            return RowResult::Failed("新路径不是绝对路径"_t);
        }
        newFolder = PathFolderPart(*movePath, true);
        newName = PathNamePart(*movePath, true);
        if (run.options.sanitiseNames)
            newName = SanitiseFileName(newName);
    } else {
        if (newName.empty())
            newName = r.Name();
        newFolder = run.options.targetFolder;
    }
    if (run.preview)
        return RowResult::Shown(newFolder + Text("/") + newName);
    if (!IsSafeFileName(newName))
        return RowResult::Failed("新名称不合法"_t);
    // A typed target folder is the folder the list shows by that path; a path the rule computed
    // from the row's path keeps the bytes of the row's folder.
    const std::string fsFolder = movePath ? FsFolderOf(run, newFolder, r) : run.options.targetFsFolder;
    const std::string destination = JoinFsPath(fsFolder, FsNameOf(newName, r));
    // An item inside a folder that an earlier row moved is taken from the folder's new place.
    const bool moves = !run.undo.copyMode;
    const std::string source = moves ? run.movedFolders.Follow(r.FsPath()) : r.FsPath();
    TransferOutcome outcome = MoveOrCopyItem(source, destination, moves, r.isFolder, &run.undo.createdFolders,
                                             &run.services.Duplicates());
    for (PathChangeEntry& change : outcome.changes)
        run.undo.Add(std::move(change));
    if (outcome.status == TransferStatus::Done) {
        run.list.SetRowFsPath(r.row, outcome.finalPath);
        if (moves && r.isFolder)
            run.movedFolders.Record(source, outcome.finalPath);
    }
    RowResult result;
    if (outcome.status == TransferStatus::NothingToDo || outcome.status == TransferStatus::Skipped)
        result = RowResult::LeftAlone();
    if (!outcome.ok()) {
        result = RowResult::Failed(TransferFailureReason(outcome));
        if (outcome.status == TransferStatus::IntoItself)
            result.mark = IntoItselfMark();
    }
    result.endsRun = outcome.status == TransferStatus::Stopped;
    return result;
}

// The folder the undo entries of one folder share: the last one while the rows stay in it.
const std::shared_ptr<const std::string>& SharedFolder(std::shared_ptr<const std::string>& last,
                                                       const std::string& folder)
{
    if (!last || *last != folder)
        last = std::make_shared<const std::string>(folder);
    return last;
}

// A name that begins with "." has an empty main name: the item keeps its name, as it does for
// an empty or the same name, and execute leaves it unmarked.
bool EmptyMainName(const Text& newName)
{
    return newName.startsWith(Text("."));
}

// What a preview of the rename branch shows.
Text PreviewedName(const RowState& r, const Text& newName)
{
    return EmptyMainName(newName) ? r.Name() : newName;
}

// The rename branch of an execution: the item keeps its folder and gets the new name. A local
// rename is handed to `rows` with the row; an FTP one is made here, after the renames before
// it; a folder's rename waits in `held` while items inside it are still to come. `undoFolder` is the
// folder of the previous undo entry. Returns false when the run must end.
bool RenameRow(BatchRun& run, RowState& r, Text newName, RenamesInOrder& rows, HeldFolderRenames& held,
               std::shared_ptr<const std::string>& undoFolder)
{
    RenamesInOrder::Row row{.item = r.item, .row = r.row};
    if (newName == r.Name() || newName.empty() || EmptyMainName(newName))
        return rows.Add(std::move(row));
    row.path = std::move(r.rule.path.text);
    if (!IsSafeFileName(newName)) {
        // A separator or line break would move the item, not rename it.
        row.mark = FailedMark();
        row.failure = "新名称不合法"_t;
        return rows.Add(std::move(row));
    }
    if (r.isFtp) {
        // The FTP site is asked on this thread: the local renames before it are done first.
        if (!rows.FinishAll())
            return false;
        const FtpRenameResult renamed = run.services.Ftp().RenameItem(row.path, newName);
        if (renamed) {
            run.undo.Add(RenameUndoEntry::Ftp(SharedFolder(undoFolder, r.Folder().bytes()), r.Name(), newName,
                                              r.isFolder, run.list.RowSize(r.row)));
            run.list.SetCellText(r.row, kColumnName, newName);
            row.mark = DoneMark();
        } else {
            row.mark = FailedMark();
            row.failure = renamed.reason;
        }
        return rows.Add(std::move(row));
    }
    LocalRenameJob job{SharedFolder(undoFolder, r.fsFolder), std::move(r.fsName), newName.ToFsName()};
    row.newName = std::move(newName);
    row.isFolder = r.isFolder;
    if (held.MustWait(r.item)) {
        held.Hold(std::move(row), std::move(job));
        return true;
    }
    return rows.Add(std::move(row), std::move(job));
}

// The file whose song tags the rule of an item reads, for the read-ahead: a local file (not the
// parent entry) whose extension has tags, named as the row loop names it.
std::optional<TagReadAhead::File> SongFileOfItem(const BatchRun& run, int item)
{
    const int row = run.RowOfItem(item);
    const Text name = RowName(run.list, row);
    if ((item == 1 && name == Text("..")) || run.list.RowIsFolder(row))
        return std::nullopt;
    Text extension = SplitRuleName(name, false).extension;
    if (!IsSongTagExtension(extension) || IsFtpPath(run.list.CellText(row, kColumnFolder)))
        return std::nullopt;
    return TagReadAhead::File{JoinFsPath(run.list.RowFsFolder(row), run.list.RowFsName(row)),
                              std::move(extension)};
}

// The engine's read-ahead for the rows of one pass; it starts reading only when a rule asks.
class PassTagReads {
public:
    explicit PassTagReads(BatchRun& run)
        : engine_(run.services.Engine()), reads_(run.services.Tags(), LastItemRead(run), [&run](int item) {
              return SongFileOfItem(run, item);
          })
    {
        engine_.SetTagReadAhead(&reads_);
    }
    ~PassTagReads() { engine_.SetTagReadAhead(nullptr); }
    PassTagReads(const PassTagReads&) = delete;
    PassTagReads& operator=(const PassTagReads&) = delete;

    void AtItem(int item) { reads_.AtItem(item); }

private:
    // An automatic preview ends after its limit of rows: nothing is read beyond them.
    static int LastItemRead(const BatchRun& run)
    {
        if (run.autoRun && run.options.previewLimit > 0)
            return std::min(run.itemCount, run.options.previewLimit + 1);  // + the parent entry
        return run.itemCount;
    }

    RenameEngine& engine_;
    TagReadAhead reads_;
};

// The rows of the run renamed (or copied or moved) by `rule`. With replacesPaths the rule gives
// each item's new whole path.
void RenameRows(BatchRun& run, const std::function<RuleResult(const RuleItem&)>& rule, bool replacesPaths)
{
    const bool transfers = replacesPaths || !run.options.targetFolder.empty();
    std::shared_ptr<const std::string> undoFolder;
    RenamesInOrder rows(run);
    HeldFolderRenames held(run, !transfers);
    PassTagReads tagReads(run);
    std::optional<FtpRenameRunScope> ftpRun;
    if (!run.preview && !transfers)
        ftpRun.emplace(run.services.Ftp());
    if (!run.preview && !transfers)
        run.undo.Reserve<RenameUndoEntry>(static_cast<std::size_t>(std::max(run.itemCount, 0)));
    for (int i = 1; i <= run.itemCount; ++i) {
        if (!held.ReleaseUpTo(i - 1, rows))
            return;
        RowState r;
        r.item = i;
        r.row = run.RowOfItem(i);
        tagReads.AtItem(i);
        Text name = RowName(run.list, r.row);
        if (run.IsParentEntry(i, r.row))
            continue;
        Text folder = run.list.CellText(r.row, kColumnFolder);
        r.isFolder = run.list.RowIsFolder(r.row);
        r.isFtp = IsFtpPath(folder);
        // FTP items are never copied or moved into a local folder, nor given a path: passed over
        // before the rule, so that they take no line of a list.
        if (transfers && r.isFtp)
            continue;
        r.fsFolder = run.list.RowFsFolder(r.row);
        r.fsName = run.list.RowFsName(r.row);
        r.rule = {.path = RowPath(folder + Text("/") + name, JoinFsPath(r.fsFolder, r.fsName)),
                  .folder = std::move(folder),
                  .name = std::move(name),
                  .isFtp = r.isFtp,
                  .isFolder = r.isFolder};

        RuleResult named = rule(r.rule);
        const std::optional<Text>& problem = named.problem;
        if (problem)
            ShowRuleProblem(*problem);
        Text newName = std::move(named.name);
        std::optional<Text> movePath;
        if (replacesPaths)
            movePath = WithForwardSlashes(newName);
        else if (run.options.sanitiseNames)
            newName = SanitiseFileName(newName);

        RowResult result;
        if (problem) {
            if (run.preview) {
                run.RecordFailure(r.Path(), *problem);  // the closing status keeps it in view
            } else {
                // Shown after the renames before it, like every row of an execution.
                if (!rows.Add({.item = i,
                               .row = r.row,
                               .path = r.Path(),
                               .mark = FailedMark(),
                               .failure = problem}))
                    return;
                continue;
            }
            result = RowResult::Shown(r.Name());  // the rule could not name it: it stays as it is
        } else if (transfers) {
            result = TransferRow(run, r, newName, movePath);
        } else if (run.preview) {
            result = RowResult::Shown(PreviewedName(r, newName));
        } else {
            if (!RenameRow(run, r, std::move(newName), rows, held, undoFolder))
                return;
            continue;  // the row is shown by `rows`
        }

        if (run.preview) {
            run.list.SetCellText(r.row, kColumnPreview, result.shown.value_or(Text()));
            if (run.CountPreviewedRow())
                break;
        } else {
            if (result.outcome == RowOutcome::Failed)
                run.RecordFailure(r.Path(), result.reason);
            run.list.SetCellText(r.row, kColumnPreview, ExecutionMark(result));
        }
        if (result.endsRun || !run.AfterRow(i)) {
            rows.FinishAll();  // the folders still held keep their names: the run ends here
            return;
        }
    }
    if (held.ReleaseUpTo(run.itemCount, rows))
        rows.FinishAll();
}

}  // namespace

bool RunRenameColumns(BatchRun& run)
{
    return std::visit(
        [&run](const auto& record) {
            using Record = std::decay_t<decltype(record)>;
            // Only the name columns run here, and Columns.cpp does not build unless each of
            // their records has its rule: a record without one is another column's.
            if constexpr (!HasNameRule<Record>) {
                return false;
            } else {
                Record settings = record;  // the run's own: preparation and the rows advance it
                PrepareRecordForRun(settings);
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
