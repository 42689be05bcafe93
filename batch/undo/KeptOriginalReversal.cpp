#include "batch/undo/KeptOriginalReversal.h"

#include "batch/run/FailureReason.h"
#include "core/files/SafeRewrite.h"
#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// The old bytes into the file itself, then its old times; 0 or the failure's reason.
Text PutBytesBackInPlace(const KeptOriginalUndoEntry& e, const struct stat& kept)
{
    std::string bytes;
    if (const int error = platform::ReadRegularFile(e.keptPath, bytes))
        return FailureReasonOf(error);
    SafeRewrite rewrite(e.fsPath);
    if (!(rewrite.ok() && rewrite.Append(bytes) && rewrite.Commit()))
        return RewriteFailureReason(rewrite);
    const struct timespec times[2] = {kept.st_atim, kept.st_mtim};
    ::utimensat(AT_FDCWD, e.fsPath.c_str(), times, 0);
    ::unlink(e.keptPath.c_str());
    return Text();
}

}  // namespace

bool ReverseKeptOriginal(const KeptOriginalUndoEntry& e, RunProgress& progress)
{
    Text reason = LeftStateChange(e.fsPath, e.left);
    struct stat kept {
    }, now{};
    if (reason.empty() && ::lstat(e.keptPath.c_str(), &kept) != 0)
        reason = FailureReasonOf(errno);
    if (reason.empty() && ::lstat(e.fsPath.c_str(), &now) != 0)
        reason = FailureReasonOf(errno);
    if (reason.empty()) {
        if (now.st_nlink > 1)
            reason = PutBytesBackInPlace(e, kept);
        else if (::rename(e.keptPath.c_str(), e.fsPath.c_str()) !=
                 0)  // over what the run left, checked above
            reason = FailureReasonOf(errno);
    }
    if (reason.empty())
        return true;
    progress.RecordFailure(e.path, reason);
    return false;
}
