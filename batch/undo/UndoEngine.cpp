#include "batch/undo/UndoEngine.h"

#include "batch/fileops/MoveOrCopy.h"
#include "batch/names/LocalRename.h"
#include "batch/run/BatchUi.h"
#include "batch/run/FailureReason.h"
#include "batch/run/FailureSummary.h"
#include "batch/run/RunBatch.h"
#include "batch/undo/RestoredRows.h"
#include "batch/undo/UndoHistory.h"
#include "core/TaskClaim.h"
#include "core/services/Messages.h"
#include "core/services/Threads.h"
#include "core/text/FtpPathText.h"
#include "platform/FileOps.h"

#include <cerrno>
#include <map>
#include <mutex>

namespace {

std::mutex gReverserMutex;
std::map<UndoKind, UndoReverser> gReversers;

UndoReverser ReverserOf(UndoKind kind)
{
    std::lock_guard lock(gReverserMutex);
    const auto it = gReversers.find(kind);
    return it == gReversers.end() ? UndoReverser() : it->second;
}

bool ReverseRename(const RenameUndoEntry& e, BatchRun& run, RestoredRows& rows)
{
    const Text current = e.folder + Text("/") + e.newName;
    bool ok = false;
    Text reason;  // the FTP renamer tells no reason
    if (IsFtpPath(e.folder)) {
        ok = RenameFtpItem(current, e.oldName);
        if (ok)
            rows.Add(e.folder + Text("/") + e.oldName, e.isFolder, e.remoteSize);
    } else {
        const std::string original = e.FsOldPath();
        int error = 0;
        ok = RenameLocalItem(e.FsNewPath(), original, &error);
        if (ok)
            rows.AddLocal(original, e.isFolder);
        else
            reason = FailureReasonOf(error);
    }
    if (!ok)
        run.RecordFailure(current, reason);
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

bool ReversePathChange(const PathChangeEntry& e, bool copyMode, BatchRun& run, RestoredRows& rows)
{
    Text reason;
    if (copyMode) {
        if (const int error = RemoveCopy(e))
            reason = FailureReasonOf(error);
    } else {
        // Moving back never replaces what is at the old path now.
        const TransferOutcome back =
            MoveOrCopyItem(e.newPath, e.oldPath, true, std::nullopt, nullptr, ClashPolicy::Fail);
        if (!back.ok())
            reason = TransferFailureReason(back);
        else if (const int error = PutBackKeptItem(e))
            reason = FailureReasonOf(error);
    }
    const bool ok = reason.empty();
    if (ok && !e.oldPath.empty())
        rows.AddLocal(e.oldPath);
    if (!ok)
        run.RecordFailure(Text::FromFsName(e.oldPath.empty() ? e.newPath : e.oldPath), reason);
    return ok;
}

bool ReverseElement(const UndoRecord& record, UndoKind kind, std::size_t index, BatchRun& run,
                    RestoredRows& rows)
{
    switch (kind) {
        case UndoKind::Renames:
            return ReverseRename(record.renames[index], run, rows);
        case UndoKind::PathChanges:
            return ReversePathChange(record.pathChanges[index], record.copyMode, run, rows);
        default:
            if (UndoReverser reverser = ReverserOf(kind))
                return reverser(record, index, run);
            return false;
    }
}

template <typename Entry>
void KeepMarked(std::vector<Entry>& entries, const std::vector<bool>& keep)
{
    std::vector<Entry> kept;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (keep[i])
            kept.push_back(std::move(entries[i]));
    entries = std::move(kept);
}

// The record reduced to the elements that were not restored.
void KeepUnrestored(UndoRecord& record, UndoKind kind, const std::vector<bool>& keep)
{
    switch (kind) {
        case UndoKind::Renames:
            KeepMarked(record.renames, keep);
            break;
        case UndoKind::PathChanges:
            KeepMarked(record.pathChanges, keep);
            break;
        case UndoKind::Contents:
            KeepMarked(record.contents, keep);
            break;
        case UndoKind::Times:
            KeepMarked(record.times, keep);
            break;
        case UndoKind::Attributes:
            KeepMarked(record.attributes, keep);
            break;
        case UndoKind::Shortcuts:
            KeepMarked(record.shortcuts, keep);
            break;
        case UndoKind::Splits:
            KeepMarked(record.splits, keep);
            break;
        case UndoKind::Merges:
            KeepMarked(record.merges, keep);
            break;
        case UndoKind::Images:
            KeepMarked(record.images, keep);
            break;
        case UndoKind::None:
            break;
    }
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

void RegisterUndoReverser(UndoKind kind, UndoReverser reverser)
{
    std::lock_guard lock(gReverserMutex);
    gReversers[kind] = std::move(reverser);
}

bool UndoBatchRun(std::size_t entry, FileListAccess& list)
{
    if (entry == 0)
        entry = 1;
    if (UndoHistory().Empty() || entry > UndoHistory().Size())
        return false;
    if (!BeginListTask(false))
        return true;

    const UndoEntryId id = UndoHistory().IdOf(entry);
    UndoRecord record = UndoHistory().Entry(entry);
    list.ClearRows();
    const BatchRequest request;
    UndoRecord unused;
    BatchRun run(request, list, false, false, unused);
    const UndoKind kind = KindOf(record);
    run.itemCount = static_cast<int>(EntryCountOf(record));
    ResetBatchRun(run, true);

    // Newest change first: a later change may have taken the name or path an earlier one left.
    std::vector<bool> keep(static_cast<std::size_t>(run.itemCount), true);
    RestoredRows rows(list);
    for (int i = 1; i <= run.itemCount; ++i) {
        const std::size_t index = static_cast<std::size_t>(run.itemCount - i);
        keep[index] = !ReverseElement(record, kind, index, run, rows);
        if (!run.AfterRow(i))
            break;
    }
    rows.Flush();
    record.createdFolders = RemoveCreatedFolders(record.createdFolders);

    FinishBatchRun(run, true, "撤销"_t + "完毕！"_t, false);
    ClearUndoRecord(CurrentUndoRecord());

    // Found again by its id: the replay let events run, and the history may have changed since.
    if (const std::size_t number = UndoHistory().NumberOf(id)) {
        UndoHistory().Take(number);  // the items it keeps aside belong to `record` now
        KeepUnrestored(record, kind, keep);
        if (KindOf(record) != UndoKind::None)
            UndoHistory().Insert(number, std::move(record),
                                 id);  // what could not be restored stays where it was
    }
    if (UndoHistory().Empty())
        if (BatchUi* ui = InstalledBatchUi())
            ui->SetUndoButtonEnabled(false);
    if (!run.failureList.empty())
        ShowFailureSummary(run.itemCount, run.failureCount, run.failureList, "撤销操作失败！"_t,
                           SummaryOwner::FunctionPanel);
    return true;
}

void UndoNewestRun(FileListAccess& list)
{
    if (!UndoBatchRun(0, list))
        ShowMessage("没有可撤销的记录！"_t);
}
