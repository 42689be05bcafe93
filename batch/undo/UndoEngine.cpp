#include "batch/undo/UndoEngine.h"

#include "batch/fileops/MoveOrCopy.h"
#include "batch/run/BatchServices.h"
#include "batch/run/FailureReason.h"
#include "batch/run/FailureSummary.h"
#include "batch/run/RunProgress.h"
#include "batch/undo/CipherReversal.h"
#include "batch/undo/ContentRestores.h"
#include "batch/undo/RestoredRows.h"
#include "batch/undo/WrittenFilesReversal.h"
#include "core/files/FolderNaming.h"
#include "core/services/Messages.h"
#include "core/services/Threads.h"
#include "net/ftp/FtpBackend.h"
#include "platform/FileAttributes.h"
#include "platform/FileOps.h"
#include "platform/FileTimes.h"
#include "platform/FolderRenames.h"
#include "platform/rewrite/SafeRewrite.h"
#include "tags/undo/FileSplice.h"

#include <sys/stat.h>

#include <cerrno>
#include <map>
#include <type_traits>
#include <vector>

namespace {

bool ReverseRename(const RenameUndoEntry& e, FtpBackend& ftp, platform::FolderRenames& renames,
                   RunProgress& progress)
{
    bool ok = false;
    Text reason;
    if (e.isFtp) {
        const FtpRenameResult renamed =
            ftp.RenameItem(e.FolderText() + Text("/") + e.NewNameText(), e.OldNameText());
        ok = renamed.renamed;
        reason = renamed.reason;
    } else {
        const int error = renames.Rename(*e.folder, e.newName, e.oldName);
        ok = error == 0;
        if (!ok)
            reason = FailureReasonOf(error);
    }
    if (!ok)
        progress.RecordFailure(e.FolderText() + Text("/") + e.NewNameText(), reason);
    return ok;
}

// Removes what a copy made at newPath, while it is still what the run left: a file (putting back
// the one it replaced), or in a folder the copy created only the items it put there and that are
// unchanged (the folder goes when nothing else has come into it). Items removed leave the entry.
// Returns empty or the reason something stays.
Text RemoveCopy(PathChangeEntry& e)
{
    const std::string& created = e.newPath;
    const platform::ItemKind kind = platform::KindOfItem(created);
    if (kind != platform::ItemKind::Folder) {
        if (!e.keptPath.empty() && !platform::ItemExists(e.keptPath))
            return FailureReasonOf(ENOENT);  // the replaced item is gone: the copy is all there is
        if (const Text changed = LeftStateChange(created, e.left); !changed.empty())
            return changed;
        if (kind != platform::ItemKind::None)
            if (const int error = platform::RemoveItemTree(created))
                return FailureReasonOf(error);
        if (const int error = PutBackKeptItem(e.keptPath, e.newPath))
            return FailureReasonOf(error);
        return {};
    }
    if (!e.keptPath.empty())
        return FailureReasonOf(EEXIST);  // a folder has taken the name of the copied file
    Text firstReason;
    for (std::size_t i = e.copiedItems.size(); i-- > 0;) {
        const std::string& item = e.copiedItems[i];
        const platform::ItemKind itemKind = platform::KindOfItem(item);
        if (itemKind == platform::ItemKind::Folder) {
            platform::RemoveEmptyFolder(item);
            continue;
        }
        Text reason;
        if (i < e.copiedLeft.size())
            reason = LeftStateChange(item, e.copiedLeft[i]);
        if (reason.empty() && itemKind != platform::ItemKind::None)
            if (const int error = platform::RemoveItemTree(item))
                reason = FailureReasonOf(error);
        if (reason.empty()) {
            e.copiedItems.erase(e.copiedItems.begin() + static_cast<long>(i));
            if (i < e.copiedLeft.size())
                e.copiedLeft.erase(e.copiedLeft.begin() + static_cast<long>(i));
        } else if (firstReason.empty()) {
            firstReason = FsPathTextInFolders(item) + "（"_t + reason + "）"_t;
        }
    }
    platform::RemoveEmptyFolder(created);
    return firstReason;
}

bool ReversePathChange(PathChangeEntry& e, bool copyMode, RunProgress& progress)
{
    Text reason;
    if (copyMode) {
        reason = RemoveCopy(e);
    } else {
        // Moving back never replaces what is at the old path now.
        const TransferOutcome back =
            MoveOrCopyItem(e.newPath, e.oldPath, true, std::nullopt, nullptr, nullptr);
        if (!back.ok())
            reason = TransferFailureReason(back);
        else if (const int error = PutBackKeptItem(e.keptPath, e.newPath))
            reason = FailureReasonOf(error);
    }
    const bool ok = reason.empty();
    if (!ok)
        // A copy that stays is named itself; an item that could not move back by where it was.
        progress.RecordFailure(FsPathTextInFolders(copyMode || e.oldPath.empty() ? e.newPath : e.oldPath),
                               reason);
    return ok;
}

bool ReverseAttributes(const AttributeUndoEntry& e, RunProgress& progress)
{
    const std::string path = e.fsPath.empty() ? e.path.ToFsName() : e.fsPath;
    // Attributes the user changed since (a private 0700 after 只读) are theirs: they stay.
    if (const Text changed = AttributesLeftChange(path, e.left); !changed.empty()) {
        progress.RecordFailure(e.path, changed);
        return false;
    }
    if (const int error = platform::RestoreAttributeState(path, e.state)) {
        progress.RecordFailure(e.path, FailureReasonOf(error));
        return false;
    }
    return true;
}

bool ReverseTimes(const TimeUndoEntry& e, RunProgress& progress)
{
    if (const Text changed = TimesLeftChange(e.fsPath, e.left); !changed.empty()) {
        progress.RecordFailure(FsPathTextInFolders(e.fsPath), changed);
        return false;
    }
    if (const int error = platform::SetExactFileTimes(e.fsPath, e.exact)) {
        progress.RecordFailure(FsPathTextInFolders(e.fsPath), FailureReasonOf(error));
        return false;
    }
    return true;
}

// What restored rows say beyond being restored, by the item's real bytes.
using RowNotes = std::map<std::string, Text>;

// Gives a file back the bytes its tag write replaced; a file changed since stays as it is.
bool ReverseTagWrite(const TagUndoEntry& e, RunProgress& progress)
{
    // The splices prove only the bytes they concern: the file is the one the run found again, for
    // what earlier runs recorded of it, only when the undo starts from exactly what the run left.
    const bool asLeft = e.left.recorded && e.left.exists && CheckLeftState(e.fsPath, e.left).reason.empty() &&
                        OwnRestoreMatters(e.before);
    if (!ReverseSplices(e.fsPath, e.splices)) {
        progress.RecordFailure(e.path, platform::ItemExists(e.fsPath) ? "文件已被改动"_t : "文件不存在"_t);
        return false;
    }
    struct stat now {};
    if (e.timesBefore && platform::SetExactFileTimes(e.fsPath, *e.timesBefore) == 0 && asLeft &&
        ::stat(e.fsPath.c_str(), &now) == 0)
        NoteOwnRestore(e.before, now);
    return true;
}

// The reversal of one change, by its kind; a change that could not be reversed stays in the
// history.
// The compound kinds (a copied folder, a split's parts, a merge's parts) lose what was reversed, so
// an entry that stays holds only what is left to undo.
struct ChangeReverser {
    bool copyMode;
    FtpBackend& ftp;
    platform::FolderRenames& renames;
    RunProgress& progress;

    bool operator()(const RenameUndoEntry& e) const { return ReverseRename(e, ftp, renames, progress); }
    bool operator()(PathChangeEntry& e) const { return ReversePathChange(e, copyMode, progress); }
    bool operator()(const TimeUndoEntry& e) const { return ReverseTimes(e, progress); }
    bool operator()(const AttributeUndoEntry& e) const { return ReverseAttributes(e, progress); }
    bool operator()(SplitUndoEntry& e) const { return ReverseSplit(e, progress); }
    bool operator()(MergeUndoEntry& e) const { return ReverseMerge(e, progress); }
    bool operator()(ImageUndoEntry& e) const { return ReverseImage(e, progress); }
    bool operator()(const TagUndoEntry& e) const { return ReverseTagWrite(e, progress); }
    bool operator()(const CipherUndoEntry& e) const { return ReverseCipher(e, progress); }
};

// Reverses the record's changes newest first (a later change may have taken the name or path an
// earlier one left); returns, for each change, whether it was restored.
// `statuses` learns what content restores saw of the files they left (RestoredStatus.h).
std::vector<bool> ReverseChanges(UndoRecord& record, FtpBackend& ftp, RunProgress& progress, RowNotes& notes,
                                 RestoredStatuses& statuses)
{
    std::vector<bool> restored(record.EntryCount(), false);
    platform::FolderRenames renames;
    const FtpRenameRunScope ftpRun(ftp);
    const ChangeReverser reverse{record.copyMode, ftp, renames, progress};
    record.Visit([&](auto& changes) {
        using List = std::remove_cvref_t<decltype(changes)>;
        if constexpr (std::is_same_v<List, std::vector<ContentUndoEntry>> ||
                      std::is_same_v<List, std::vector<ShortcutUndoEntry>>) {
            RestoreContentsSideBySide(changes, restored, statuses, progress, notes);
        } else {
            for (std::size_t i = 1; i <= changes.size(); ++i) {
                const std::size_t index = changes.size() - i;
                restored[index] = reverse(changes[index]);
                if (!progress.AfterRow(static_cast<int>(i)))
                    break;
            }
        }
    });
    return restored;
}

// The record reduced to the changes that were not restored.
void KeepUnrestored(UndoRecord& record, const std::vector<bool>& restored)
{
    record.Visit([&](auto& changes) {
        std::remove_cvref_t<decltype(changes)> kept;
        for (std::size_t i = 0; i < changes.size(); ++i)
            if (!restored[i])
                kept.push_back(std::move(changes[i]));
        changes = std::move(kept);
    });
}

// The notes of restored rows go into their 预览 cells.
void ShowRowNotes(const RowNotes& notes, FileListAccess& list)
{
    if (notes.empty())
        return;
    for (int row = 0; row < list.RowCount(); ++row)
        if (const auto note = notes.find(list.RowFsPath(row)); note != notes.end())
            list.SetCellText(row, kColumnPreview, note->second);
}

// Removes the folders the run created, children before parents, each only when empty; returns
// those that stay.
std::vector<std::string> RemoveCreatedFolders(const std::vector<std::string>& folders)
{
    std::vector<std::string> remaining;
    for (auto it = folders.rbegin(); it != folders.rend(); ++it) {
        const std::string& path = *it;
        if (platform::ItemExists(path) && platform::RemoveEmptyFolder(path) != 0)
            remaining.insert(remaining.begin(), *it);
        ProcessPendingEvents();
    }
    return remaining;
}

}  // namespace

bool UndoBatchRun(BatchServices& services, std::size_t entry, FileListAccess& list)
{
    UndoHistoryList& history = services.History();
    if (entry == 0)
        entry = 1;
    if (history.Empty() || entry > history.Size())
        return false;
    if (!services.Run().BeginListTask(false))
        return true;

    const UndoEntryId id = history.IdOf(entry);
    // Moved out while it is undone (a copy of a million renames would double the memory); the
    // entry stays in the history, empty, and takes back what could not be restored.
    UndoRecord record = std::move(history.Entry(entry));
    history.Entry(entry).Clear();
    list.SetRowsAside();
    RunProgress progress(services.Run());
    progress.ui = services.Ui();
    progress.itemCount = static_cast<int>(record.EntryCount());
    progress.Start(true);

    RowNotes notes;
    RestoredStatuses statuses;
    const std::vector<bool> restored = ReverseChanges(record, services.Ftp(), progress, notes, statuses);
    ListRestoredItems(record, restored, statuses, list);
    ShowRowNotes(notes, list);
    list.DropRowsAside();
    record.createdFolders = RemoveCreatedFolders(record.createdFolders);

    if (progress.Finish(RunEndMessage(progress, "撤销"_t, false))) {
        list.FitColumns(0, kColumnPreview);  // as after a run
        list.FitColumns(0, kColumnName);
    }

    // Found again by its id: the replay let events run, and the history may have changed since.
    if (const std::size_t number = history.NumberOf(id)) {
        history.Take(number);
        KeepUnrestored(record, restored);
        // What could not be restored stays where it was. After a failure the undo button goes on to
        // older entries; what was only left by the stop button is still its next.
        if (!record.Empty())
            history.Insert(number, std::move(record), id, progress.failureCount > 0);
    }
    if (!progress.failureList.empty())
        ShowFailureSummary(services.Ui(), progress.itemCount, progress.failureCount, progress.failureList,
                           "撤销操作失败！"_t, SummaryOwner::FunctionPanel, &progress.failureReasons);
    return true;
}

void UndoNewestRun(BatchServices& services, FileListAccess& list)
{
    // Never past the newest run: undoing an older one instead would look like that run's undo.
    if (services.History().NewestRunRecordedNothing()) {
        ShowMessage(NewestRunNotUndoableMessage());
        return;
    }
    const std::size_t entry = services.History().NewestForUndoButton();
    if (entry == 0 || !UndoBatchRun(services, entry, list))
        ShowMessage("没有可撤销的记录！"_t);
}

Text NewestRunNotUndoableMessage()
{
    return "最近一次执行没有留下可撤销的记录，无法撤销！\r\n更早的记录可在撤销记录查看器中撤销。"_t;
}
