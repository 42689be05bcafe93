#include "batch/undo/WrittenFilesReversal.h"

#include "batch/fileops/MoveOrCopy.h"
#include "batch/run/FailureReason.h"
#include "core/files/NewFileInFolder.h"
#include "core/files/SafeRewrite.h"
#include "core/services/Threads.h"
#include "platform/FileOps.h"
#include "platform/FsPath.h"

#include <cerrno>

int WriteBackFile(const std::string& fsPath, const std::string& bytes)
{
    if (platform::ItemExists(fsPath))
        return EEXIST;
    if (const int error = MakeMissingFolders(fsPath, nullptr))
        return error;
    NewFileInFolder file(SplitFsPath(fsPath).first);
    if (!file.Append(bytes) || !file.Finish())
        return file.error() ? file.error() : EIO;
    if (const int error = platform::RenameNoReplace(file.path(), fsPath))
        return error;
    file.Release();
    return 0;
}

int RemoveWrittenFile(const WrittenFile& file)
{
    if (platform::ItemExists(file.path))
        if (const int error = platform::RemoveItemTree(file.path))
            return error;
    if (file.keptPath.empty() || !platform::ItemExists(file.keptPath))
        return 0;
    return platform::RenameNoReplace(file.keptPath, file.path);
}

namespace {

bool Fail(RunProgress& progress, const std::string& path, int error)
{
    progress.RecordFailure(Text::FromFsName(path), FailureReasonOf(error));
    return false;
}

}  // namespace

bool ReverseSplit(const SplitUndoEntry& e, RunProgress& progress)
{
    if (e.sourceDeleted)
        if (const int error = WriteBackFile(e.sourcePath, e.sourceBytes))
            return Fail(progress, e.sourcePath, error);
    bool ok = true;
    for (const WrittenFile& part : e.parts) {
        if (const int error = RemoveWrittenFile(part))
            ok = Fail(progress, part.path, error);
        ProcessPendingEvents();
    }
    return ok;
}

bool ReverseMerge(const MergeUndoEntry& e, RunProgress& progress)
{
    bool ok = true;
    for (std::size_t i = 0; i < e.partPaths.size(); ++i) {
        if (i < e.partBytes.size() && e.partBytes[i])
            if (const int error = WriteBackFile(e.partPaths[i], *e.partBytes[i]))
                ok = Fail(progress, e.partPaths[i], error);
        ProcessPendingEvents();
    }
    if (!ok)
        return false;  // the merged file keeps what could not be written back
    if (const int error = RemoveWrittenFile(e.merged))
        ok = Fail(progress, e.merged.path, error);
    return ok;
}

bool ReverseImage(const ImageUndoEntry& e, RunProgress& progress)
{
    bool ok = true;
    if (e.keptOriginal) {
        int error = 0;
        if (platform::ItemExists(e.path)) {
            // Overwritten in place: its former content comes back the same way.
            SafeRewrite rewrite(e.path);
            if (!(rewrite.ok() && rewrite.Append(e.originalBytes) && rewrite.Commit()))
                error = EACCES;
        } else {
            error = WriteBackFile(e.path, e.originalBytes);
        }
        if (error)
            ok = Fail(progress, e.path, error);
    }
    // A source deleted without its content kept lives on only in the new file, which then stays.
    if (ok && !e.newFile.path.empty() && !platform::ItemExists(e.path))
        return Fail(progress, e.path, ENOENT);
    if (ok && !e.newFile.path.empty())
        if (const int error = RemoveWrittenFile(e.newFile))
            ok = Fail(progress, e.newFile.path, error);
    return ok;
}
