#include "batch/undo/UndoEngine.h"

#include "batch/fileops/MoveOrCopy.h"
#include "batch/run/BatchServices.h"
#include "batch/run/FailureReason.h"
#include "batch/run/FailureSummary.h"
#include "batch/run/RunProgress.h"
#include "batch/undo/KeptOriginalReversal.h"
#include "batch/undo/RestoredRows.h"
#include "batch/undo/WrittenFilesReversal.h"
#include "core/TaskClaim.h"
#include "core/files/SafeRewrite.h"
#include "core/services/Messages.h"
#include "core/services/Threads.h"
#include "platform/FileAttributes.h"
#include "platform/FileOps.h"
#include "platform/FileTimes.h"
#include "platform/FolderRenames.h"
#include "tags/undo/FileSplice.h"

#include <cerrno>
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

// Renames the item that the answer 覆盖 replaced back to newPath, never over an item that has
// taken the name since (it then stays aside, the change fails and can be undone later).
int PutBackKeptItem(const PathChangeEntry& e)
{
    if (e.keptPath.empty())
        return 0;
    return platform::RenameNoReplace(e.keptPath, e.newPath);
}

// Removes what a copy made at newPath: a file (putting back the one it replaced), or in a folder
// the copy created only the items it put there (the folder goes when nothing else has come into
// it). Returns 0 or the errno of the failure.
int RemoveCopy(const PathChangeEntry& e)
{
    const std::string& created = e.newPath;
    const platform::ItemKind kind = platform::KindOfItem(created);
    if (kind != platform::ItemKind::Folder) {
        if (!e.keptPath.empty() && !platform::ItemExists(e.keptPath))
            return ENOENT;  // the replaced item is gone: the copy is all there is, so it stays
        if (kind != platform::ItemKind::None)
            if (const int error = platform::RemoveItemTree(created))
                return error;
        return PutBackKeptItem(e);
    }
    if (!e.keptPath.empty())
        return EEXIST;  // a folder has taken the name of the copied file
    int firstError = 0;
    for (auto it = e.copiedItems.rbegin(); it != e.copiedItems.rend(); ++it) {
        const std::string& item = *it;
        if (platform::KindOfItem(item) == platform::ItemKind::Folder)
            platform::RemoveEmptyFolder(item);
        else if (platform::ItemExists(item))
            if (const int error = platform::RemoveItemTree(item); error && !firstError)
                firstError = error;
    }
    platform::RemoveEmptyFolder(created);
    return firstError;
}

bool ReversePathChange(const PathChangeEntry& e, bool copyMode, RunProgress& progress)
{
    Text reason;
    if (copyMode) {
        if (const int error = RemoveCopy(e))
            reason = FailureReasonOf(error);
    } else {
        // Moving back never replaces what is at the old path now.
        const TransferOutcome back =
            MoveOrCopyItem(e.newPath, e.oldPath, true, std::nullopt, nullptr, nullptr);
        if (!back.ok())
            reason = TransferFailureReason(back);
        else if (const int error = PutBackKeptItem(e))
            reason = FailureReasonOf(error);
    }
    const bool ok = reason.empty();
    if (!ok)
        progress.RecordFailure(Text::FromFsName(e.oldPath.empty() ? e.newPath : e.oldPath), reason);
    return ok;
}

bool ReverseAttributes(const AttributeUndoEntry& e, RunProgress& progress)
{
    const std::string path = e.fsPath.empty() ? e.path.ToFsName() : e.fsPath;
    if (const int error = platform::RestoreAttributeState(path, e.state)) {
        progress.RecordFailure(e.path, FailureReasonOf(error));
        return false;
    }
    return true;
}

bool ReverseTimes(const TimeUndoEntry& e, RunProgress& progress)
{
    if (const int error = platform::SetExactFileTimes(e.fsPath, e.exact)) {
        progress.RecordFailure(Text::FromFsName(e.fsPath), FailureReasonOf(error));
        return false;
    }
    return true;
}

// Puts back the whole content a change replaced, through a new file renamed over the changed one.
bool ReverseContent(const Text& path, const std::string& fsPath, const std::string& bytes,
                    RunProgress& progress)
{
    const std::string file = fsPath.empty() ? path.ToFsName() : fsPath;
    SafeRewrite rewrite(file);
    if (!(rewrite.ok() && rewrite.Append(bytes) && rewrite.Commit())) {
        progress.RecordFailure(path, FailureReasonOf(errno ? errno : EIO));
        return false;
    }
    return true;
}

// Gives a file back the bytes its tag write replaced; a file changed since stays as it is.
bool ReverseTagWrite(const TagUndoEntry& e, RunProgress& progress)
{
    const bool ok = ReverseSplices(e.fsPath, e.splices);
    if (!ok)
        progress.RecordFailure(e.path, platform::ItemExists(e.fsPath) ? "文件已被改动"_t : "文件不存在"_t);
    return ok;
}

// The reversal of one change, by its kind; a change that could not be reversed stays in the
// history.
struct ChangeReverser {
    const UndoRecord& record;
    FtpBackend& ftp;
    platform::FolderRenames& renames;
    RunProgress& progress;

    bool operator()(const RenameUndoEntry& e) const { return ReverseRename(e, ftp, renames, progress); }
    bool operator()(const PathChangeEntry& e) const
    {
        return ReversePathChange(e, record.copyMode, progress);
    }
    bool operator()(const ContentUndoEntry& e) const
    {
        return ReverseContent(e.path, e.fsPath, e.bytes, progress);
    }
    bool operator()(const TimeUndoEntry& e) const { return ReverseTimes(e, progress); }
    bool operator()(const AttributeUndoEntry& e) const { return ReverseAttributes(e, progress); }
    bool operator()(const ShortcutUndoEntry& e) const
    {
        return ReverseContent(e.shortcutPath, e.fsPath, e.bytes, progress);
    }
    bool operator()(const SplitUndoEntry& e) const { return ReverseSplit(e, progress); }
    bool operator()(const MergeUndoEntry& e) const { return ReverseMerge(e, progress); }
    bool operator()(const ImageUndoEntry& e) const { return ReverseImage(e, progress); }
    bool operator()(const TagUndoEntry& e) const { return ReverseTagWrite(e, progress); }
    bool operator()(const KeptOriginalUndoEntry& e) const { return ReverseKeptOriginal(e, progress); }
};

// Reverses the record's changes newest first (a later change may have taken the name or path an
// earlier one left); returns, for each change, whether it was restored.
std::vector<bool> ReverseChanges(const UndoRecord& record, FtpBackend& ftp, RunProgress& progress)
{
    std::vector<bool> restored(record.EntryCount(), false);
    platform::FolderRenames renames;
    const ChangeReverser reverse{record, ftp, renames, progress};
    record.Visit([&](const auto& changes) {
        for (std::size_t i = 1; i <= changes.size(); ++i) {
            const std::size_t index = changes.size() - i;
            restored[index] = reverse(changes[index]);
            if (!progress.AfterRow(static_cast<int>(i)))
                break;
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
    if (!BeginListTask(false))
        return true;

    const UndoEntryId id = history.IdOf(entry);
    // Moved out while it is undone (a copy of a million renames would double the memory); the
    // entry stays in the history, empty, and takes back what could not be restored.
    UndoRecord record = std::move(history.Entry(entry));
    history.Entry(entry).Clear();
    list.SetRowsAside();
    RunProgress progress;
    progress.ui = services.Ui();
    progress.itemCount = static_cast<int>(record.EntryCount());
    progress.Start(true);

    const std::vector<bool> restored = ReverseChanges(record, services.Ftp(), progress);
    ListRestoredItems(record, restored, list);
    list.DropRowsAside();
    record.createdFolders = RemoveCreatedFolders(record.createdFolders);

    if (progress.Finish("撤销"_t + "完毕！"_t)) {
        list.FitColumns(0, kColumnPreview);  // as after a run
        list.FitColumns(0, kColumnName);
    }

    // Found again by its id: the replay let events run, and the history may have changed since.
    if (const std::size_t number = history.NumberOf(id)) {
        history.Take(number);
        KeepUnrestored(record, restored);
        if (!record.Empty())
            history.Insert(number, std::move(record), id);  // what could not be restored stays where it was
    }
    if (!progress.failureList.empty())
        ShowFailureSummary(services.Ui(), progress.itemCount, progress.failureCount, progress.failureList,
                           "撤销操作失败！"_t, SummaryOwner::FunctionPanel);
    return true;
}

void UndoNewestRun(BatchServices& services, FileListAccess& list)
{
    if (!UndoBatchRun(services, 0, list))
        ShowMessage("没有可撤销的记录！"_t);
}
