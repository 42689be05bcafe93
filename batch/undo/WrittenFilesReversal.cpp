#include "batch/undo/WrittenFilesReversal.h"

#include "batch/run/FailureReason.h"
#include "core/files/FolderNaming.h"
#include "core/services/Threads.h"
#include "platform/FileOps.h"
#include "platform/FsPath.h"
#include "platform/rewrite/SafeRewrite.h"

#include <sys/stat.h>

#include <cerrno>

int PutBackKeptItem(const std::string& keptPath, const std::string& path)
{
    if (keptPath.empty())
        return 0;
    struct stat before {};
    if (::lstat(keptPath.c_str(), &before) != 0)
        return ENOENT;
    if (const int error = platform::RenameNoReplace(keptPath, path))
        return error;
    // The rename moved the item's change time: what an earlier change recorded of it still holds.
    struct stat after {};
    if (::lstat(path.c_str(), &after) == 0)
        NoteOwnRename(before, after);
    return 0;
}

Text RemoveWrittenFile(const WrittenFile& file)
{
    if (const Text changed = LeftStateChange(file.path, file.left); !changed.empty())
        return changed;
    if (platform::ItemExists(file.path))
        if (const int error = platform::RemoveItemTree(file.path))
            return FailureReasonOf(error);
    if (file.keptPath.empty() || !platform::ItemExists(file.keptPath))
        return {};
    if (const int error = PutBackKeptItem(file.keptPath, file.path))
        return FailureReasonOf(error);
    return {};
}

Text WriteBackContent(const std::string& fsPath, const std::string& bytes, const LeftState& left,
                      const std::optional<platform::ExactFileTimes>& timesBefore, const ItemIdentity& before,
                      Text* timesNote, RestoreLook* look)
{
    ContentWriteBack writeBack;
    writeBack.Start(fsPath, bytes, left, timesBefore, before, timesNote, look);
    return writeBack.Finish();
}

void ContentWriteBack::Start(const std::string& fsPath, const std::string& bytes, const LeftState& left,
                             const std::optional<platform::ExactFileTimes>& timesBefore,
                             const ItemIdentity& before, Text* timesNote, RestoreLook* look)
{
    fsPath_ = &fsPath;
    timesBefore_ = &timesBefore;
    before_ = &before;
    timesNote_ = timesNote;
    look_ = look;
    reason_ = Text();
    // Opened first: the status the opening reads is the one the check needs.
    rewrite_.emplace(fsPath, SafeRewrite::NewFileAt::FirstWrite);
    SafeRewrite& rewrite = *rewrite_;
    if (look && rewrite.ok()) {
        look->openedDevice = rewrite.targetStatus().st_dev;
        look->openedInode = rewrite.targetStatus().st_ino;
    }
    const LeftStateCheck check =
        CheckLeftState(fsPath, left, rewrite.ok() ? &rewrite.targetStatus() : nullptr);
    if (!check.reason.empty()) {
        reason_ = check.reason;
        rewrite_.reset();
        return;
    }
    onlyTimesChanged_ = check.onlyTimesChanged;
    // The bytes come back with their times in one step.
    if (timesBefore)
        rewrite.PlaceWithTimes(timesBefore->accessed, timesBefore->modified);
    restoreMatters_ = timesBefore && OwnRestoreMatters(before);
    if (restoreMatters_ || look)
        rewrite.AskPlacedStatus();
    errno = 0;
    committing_ = rewrite.ok() && rewrite.Append(bytes) && rewrite.Commit();
}

Text ContentWriteBack::Finish()
{
    if (!rewrite_)
        return reason_;
    SafeRewrite& rewrite = *rewrite_;
    if (!committing_ || !rewrite.committed()) {
        // Another program's write that stopped a write in place half way: the file holds what both
        // wrote, and what the undo found there is kept beside it.
        const std::string& kept = rewrite.oldBytesKeptVisibly();
        reason_ =
            RewriteFailureReason(rewrite) +
            (kept.empty() ? Text() : "，撤销前的内容保存在 "_t + Text::FromFsName(SplitFsPath(kept).second));
        rewrite_.reset();
        return reason_;
    }
    const std::string& fsPath = *fsPath_;
    const std::optional<platform::ExactFileTimes>& timesBefore = *timesBefore_;
    // Times that cannot be set leave only a newer modification time.
    const bool placedWithTimes = rewrite.timesGiven();
    const bool timesBack =
        timesBefore && (placedWithTimes || platform::SetExactFileTimes(fsPath, *timesBefore) == 0);
    if (timesBack && onlyTimesChanged_ && timesNote_)
        *timesNote_ = TimesSetBackNote();
    // What the placing saw is the file as it stays, unless its times were set after it.
    if (look_ && rewrite.placedStatus() && rewrite.placedEntry() && (!timesBefore || placedWithTimes)) {
        look_->placedDevice = rewrite.placedStatus()->st_dev;
        look_->placedInode = rewrite.placedStatus()->st_ino;
        look_->placed = RestoredStatus{*rewrite.placedEntry(), rewrite.placedWithoutUserAttributes()};
    }
    // The file is again the one the run found, bytes and times: what an earlier run recorded of
    // that one still holds (an earlier run's undo may remove or rewrite it).
    if (timesBack && restoreMatters_) {
        struct stat now {};
        if (placedWithTimes && rewrite.placedStatus())
            NoteOwnRestore(*before_, *rewrite.placedStatus());
        else if (::stat(fsPath.c_str(), &now) == 0)
            NoteOwnRestore(*before_, now);
    }
    rewrite_.reset();
    return {};
}

Text TimesSetBackNote()
{
    return "内容未变，只有时间被改动过；已恢复原内容和原时间"_t;
}

namespace {

bool Fail(RunProgress& progress, const std::string& path, const Text& reason)
{
    progress.RecordFailure(FsPathTextInFolders(path), reason);
    return false;
}

bool Fail(RunProgress& progress, const std::string& path, int error)
{
    return Fail(progress, path, FailureReasonOf(error));
}

}  // namespace

bool ReverseSplit(SplitUndoEntry& e, RunProgress& progress)
{
    if (!e.keptSource.empty()) {
        if (const int error = PutBackKeptItem(e.keptSource, e.sourcePath))
            return Fail(progress, e.sourcePath, error);
        e.keptSource.clear();
    }
    // Newest first: a part that took the place of an earlier one gives it back before that one
    // is looked at.
    bool ok = true;
    for (std::size_t i = e.parts.size(); i-- > 0;) {
        if (const Text reason = RemoveWrittenFile(e.parts[i]); !reason.empty())
            ok = Fail(progress, e.parts[i].path, reason);
        else
            e.parts.erase(e.parts.begin() + static_cast<long>(i));
        ProcessPendingEvents();
    }
    return ok;
}

bool ReverseMerge(MergeUndoEntry& e, RunProgress& progress)
{
    bool ok = true;
    for (std::size_t i = 0; i < e.keptParts.size() && i < e.partPaths.size(); ++i) {
        if (e.keptParts[i].empty())
            continue;
        if (const int error = PutBackKeptItem(e.keptParts[i], e.partPaths[i]))
            ok = Fail(progress, e.partPaths[i], error);
        else
            e.keptParts[i].clear();
        ProcessPendingEvents();
    }
    if (!ok || e.merged.path.empty())
        return ok;  // the merged file keeps what could not be put back
    if (const Text reason = RemoveWrittenFile(e.merged); !reason.empty())
        return Fail(progress, e.merged.path, reason);
    e.merged = {};
    return true;
}

bool ReverseImage(ImageUndoEntry& e, RunProgress& progress)
{
    if (!e.keptSource.empty()) {
        if (const int error = PutBackKeptItem(e.keptSource, e.path))
            return Fail(progress, e.path, error);
        e.keptSource.clear();
    }
    if (e.keptOriginal && e.newFile.path.empty()) {
        // Overwritten in place: its former content comes back the same way.
        if (const Text reason = WriteBackContent(e.path, e.originalBytes, e.left, e.timesBefore, e.before);
            !reason.empty())
            return Fail(progress, e.path, reason);
        return true;
    }
    if (e.newFile.path.empty())
        return true;
    // A source deleted without being kept lives on only in the new file, which then stays.
    if (!platform::ItemExists(e.path))
        return Fail(progress, e.path, ENOENT);
    if (const Text reason = RemoveWrittenFile(e.newFile); !reason.empty())
        return Fail(progress, e.newFile.path, reason);
    return true;
}
