#include "platform/rewrite/RewritePlacement.h"

#include "platform/DirectoryEnumerator.h"
#include "platform/FileLease.h"
#include "platform/FileOps.h"
#include "platform/FsPath.h"
#include "platform/ProcessIdentity.h"
#include "platform/rewrite/GuardedSwap.h"
#include "platform/rewrite/InPlaceGuard.h"
#include "platform/rewrite/TargetCheck.h"
#include "platform/rewrite/journal/InPlaceRecovery.h"
#include "platform/rewrite/journal/WorkFileJournal.h"

#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <optional>
#include <vector>

namespace {

std::atomic<RewriteStepHook> gStepHook{nullptr};

// The user namespace holds what the program keeps beside a file (the DOS attributes among them).
// Returns whether the old file had any user attribute (false: the new file has none either).
bool CopyUserXattrs(int from, int to)
{
    ssize_t listSize = ::flistxattr(from, nullptr, 0);
    if (listSize <= 0)
        return false;
    std::vector<char> names(static_cast<std::size_t>(listSize));
    listSize = ::flistxattr(from, names.data(), names.size());
    if (listSize <= 0)
        return true;  // the list changed meanwhile: it may hold some
    bool any = false;
    for (ssize_t i = 0; i < listSize;) {
        const char* name = names.data() + i;
        const std::string_view view(name);
        i += static_cast<ssize_t>(view.size()) + 1;
        if (!view.starts_with("user."))
            continue;
        any = true;
        ssize_t valueSize = ::fgetxattr(from, name, nullptr, 0);
        if (valueSize < 0)
            continue;
        std::vector<char> value(static_cast<std::size_t>(valueSize) + 1);
        valueSize = ::fgetxattr(from, name, value.data(), value.size());
        if (valueSize >= 0)
            ::fsetxattr(to, name, value.data(), static_cast<std::size_t>(valueSize), 0);
    }
    return any;
}

int ErrnoOr(int fallback)
{
    return errno ? errno : fallback;
}

// Copies `size` bytes from the start of one file over the start of another; 0 or the errno.
int CopyOver(int from, int to, std::uint64_t size)
{
    std::vector<char> buffer(static_cast<std::size_t>(std::min<std::uint64_t>(size, 1 << 20)));
    for (std::uint64_t at = 0; at < size;) {
        const std::size_t chunk = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), size - at));
        const ssize_t got = ::pread(from, buffer.data(), chunk, static_cast<off_t>(at));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return got == 0 ? EIO : ErrnoOr(EIO);
        for (ssize_t put = 0; put < got;) {
            const ssize_t n = ::pwrite(to, buffer.data() + put, static_cast<std::size_t>(got - put),
                                       static_cast<off_t>(at) + put);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return ErrnoOr(EIO);
            put += n;
        }
        at += static_cast<std::uint64_t>(got);
    }
    return 0;
}

// Makes `to` hold exactly the first `size` bytes of `from`.
int CopyWhole(int from, int to, std::uint64_t size)
{
    if (const int error = CopyOver(from, to, size))
        return error;
    return ::ftruncate(to, static_cast<off_t>(size)) == 0 && ::fsync(to) == 0 ? 0 : ErrnoOr(EIO);
}

// Whether a file this process makes in the old file's folder gets the old file's owner and group
// by itself: both are this process's own. A folder that hands its group down (set-group-ID) gives
// another group; that is seen once the file is in place and mended then, which is harmless only
// where the group has no right beyond everyone's and no special mode bit is lost to the change.
bool OwnerLikelyKept(const struct stat& old)
{
    const mode_t groupRights = (old.st_mode >> 3) & 07;
    const mode_t everyonesRights = old.st_mode & 07;
    return old.st_uid == platform::OwnUser() && old.st_gid == platform::OwnGroup() &&
           (old.st_mode & 07000) == 0 && (groupRights & ~everyonesRights) == 0;
}

}  // namespace

int ReadyForRename(PlacementRequest& request, PlacementResult& result, bool& timesSet,
                   bool& ownerToCheckAfter)
{
    const RewriteTarget& target = request.target;
    const int newFd = request.newFd;
    const struct stat& old = target.status;
    // Set while the new file is still this process's own: a rename keeps them.
    timesSet = request.times && ::futimens(newFd, request.times) == 0;
    ownerToCheckAfter = OwnerLikelyKept(old);
    if (!ownerToCheckAfter && ::fchown(newFd, old.st_uid, old.st_gid) != 0) {
        // Not allowed to give it away: fine only where the new file has them already.
        struct stat made {};
        if (::fstat(newFd, &made) != 0 || made.st_uid != old.st_uid || made.st_gid != old.st_gid) {
            result.problem = RewriteProblem::OwnerNotKept;
            return EPERM;
        }
    }
    result.userXattrsCopied = CopyUserXattrs(target.fd, newFd);
    if (!request.newFileHasMode && ::fchmod(newFd, old.st_mode & 07777) != 0)
        return ErrnoOr(EIO);
    return 0;
}

std::string KeepOldAfterSwap(PlacementRequest& request, PlacementResult& result, std::string oldAt)
{
    const bool exchanged = oldAt == request.newPath;
    if (exchanged)
        request.newPath.clear();
    if (request.keepOriginal && exchanged) {
        // The old file under a kept name, which undo and the cleanup know.
        result.keptPath =
            platform::NewWorkFileName(FsFolderOf(request.target.path), platform::WorkFileKind::Kept);
        if (platform::RenameNoReplace(oldAt, result.keptPath) == 0)
            oldAt.clear();
        else
            result.keptPath.clear();
    } else if (request.keepOriginal) {
        result.keptPath = std::move(oldAt);
        oldAt.clear();
    }
    return oldAt;
}

bool PlacedStatusWanted(const PlacementRequest& request, bool ownerToCheckAfter)
{
    return request.wantPlaced || ownerToCheckAfter;
}

void SettlePlacedFile(PlacementRequest& request, PlacementResult& result, bool ownerToCheckAfter,
                      const struct statx* answer)
{
    const struct stat& old = request.target.status;
    struct stat after {};
    std::optional<platform::EntryStatus> shown;
    if (answer)
        shown = platform::OpenFileStatusFrom(*answer, request.newFd, after);
    const bool seen = shown.has_value();
    if (ownerToCheckAfter && seen && (after.st_uid != old.st_uid || after.st_gid != old.st_gid)) {
        // The folder gave the new file its own group: the file's group is its old one again.
        // Meanwhile that group had no right that everyone else lacks.
        if (::fchown(request.newFd, old.st_uid, old.st_gid) != 0 || ::fstat(request.newFd, &after) != 0)
            after.st_ino = 0;
    }
    if (request.wantPlaced) {
        result.placed = after;
        if (!seen)
            result.placed.st_ino = 0;
        else
            result.placedEntry = shown;  // an owner mended since changed none of its fields
    }
}

namespace {

// A new file with one name: it takes the old one's owner, group, mode and attributes, and its name.
int PlaceByRename(PlacementRequest& request, PlacementResult& result, bool& timesSet)
{
    bool ownerToCheckAfter = false;
    if (const int error = ReadyForRename(request, result, timesSet, ownerToCheckAfter))
        return error;
    if (::fsync(request.newFd) != 0)
        return ErrnoOr(EIO);
    // The new file stays open until it is in place: its status then costs no walk of the path.
    // Its bytes are on the disk already (fsync), so its closing has nothing left to report.
    ReachRewriteStep(RewriteStep::NewFileWritten);
    // Checked last, right at the change of names: the new file's fsync may take long.
    std::string oldAt;
    if (const int error =
            SwapIntoPlace(request.target, request.newPath, request.keepOriginal, oldAt, result.problem)) {
        if (!oldAt.empty())
            request.newPath.clear();  // what came out is not ours to remove
        return error;
    }
    if (const std::string left = KeepOldAfterSwap(request, result, std::move(oldAt)); !left.empty())
        ::unlink(left.c_str());
    struct statx answer {};
    const bool looked = PlacedStatusWanted(request, ownerToCheckAfter) &&
                        ::statx(request.newFd, "", AT_EMPTY_PATH | AT_STATX_SYNC_AS_STAT,
                                STATX_BASIC_STATS | STATX_BTIME, &answer) == 0;
    SettlePlacedFile(request, result, ownerToCheckAfter, looked ? &answer : nullptr);
    ::close(request.newFd);
    request.newFd = -1;
    ReachRewriteStep(RewriteStep::Placed);
    return 0;
}

// Gives the target its old bytes and times back after a write in place that cannot complete
// (a full disk), where the file holds nothing but what this process knows it put there. 0; EBUSY
// where another program wrote it meanwhile; or the errno.
int PutOldBytesBack(InPlaceGuard& guard, int copy, int out, const struct stat& old)
{
    const auto oldSize = static_cast<std::uint64_t>(old.st_size);
    if (!guard.Intact())
        return EBUSY;
    if (const int error = guard.Write(copy, 0, oldSize))
        return error;
    if (const int error = guard.Cut(oldSize))
        return error;
    const struct timespec times[2] = {old.st_atim, old.st_mtim};
    ::futimens(out, times);
    return ::fsync(out) == 0 ? 0 : ErrnoOr(EIO);
}

// A file with several links: its old bytes go to a hidden copy first, noted in the journal with
// the file of the new bytes (a kill on the way is mended at the next start, which tells this
// process's own bytes from anyone else's by comparing with both), then the new bytes into the file
// itself. No byte is written before its lines are in the journal. The copy stays private to the
// user (0600) whatever the file's mode: it gets the old bytes back into the file itself, never its
// own mode. A file another program holds open for writing is refused; each write is made only
// where the file holds what this process knows it holds (InPlaceGuard.h). Another program's write
// seen on the way stops the write, and nothing more of this process's goes into the file: not even
// the old bytes, which could only be put back over what that program wrote. Where some new bytes
// went in already, the file stays as it is and the old bytes move to a visible name beside it
// (visiblePath), as the next start does after a kill. A write that fails on its own (a full disk)
// gives the old bytes back.
int PlaceInPlace(const PlacementRequest& request, PlacementResult& result, bool& timesSet)
{
    const RewriteTarget& target = request.target;
    const int newFd = request.newFd;
    const std::string& newPath = request.newPath;
    const std::uint64_t newSize = request.newSize;
    RewriteProblem& problem = result.problem;
    std::string& visiblePath = result.visibleOldBytes;
    const struct stat& old = target.status;
    if (platform::ReadLease(target.fd).state() == platform::ReadLease::State::WriterOpen)
        return RefuseWhileWriterOpen(target, problem);  // it may write at any moment
    // Open for reading as well: the guard reads back what it is about to write over.
    const int out = ::open(target.path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (out < 0)
        return ErrnoOr(EIO);
    struct stat opened {};
    if (::fstat(out, &opened) != 0 || !SameInode(opened, old)) {
        ::close(out);
        problem = RewriteProblem::ChangedMeanwhile;
        return EBUSY;
    }
    std::string copyPath;
    int copy = -1;
    int error = platform::NoteWorkFolder(FsFolderOf(target.path));
    if (error) {
        problem = RewriteProblem::JournalNotWritten;
    } else {
        copy = platform::CreateWorkFile(FsFolderOf(target.path), platform::WorkFileKind::Kept, copyPath);
        error = copy < 0 ? ErrnoOr(EIO) : CopyWhole(target.fd, copy, static_cast<std::uint64_t>(old.st_size));
    }
    std::optional<InPlaceGuard> guard;
    if (!error) {
        CopyUserXattrs(target.fd, copy);
        const struct timespec oldTimes[2] = {old.st_atim, old.st_mtim};
        ::futimens(copy, oldTimes);
        // Taken before the last look at the file as it was opened: from then on the lease or the
        // comparison with the copy tells of other writes.
        guard.emplace(target, out, copy);
        if (!guard->UnchangedSinceOpening()) {
            problem = RewriteProblem::ChangedMeanwhile;
            error = EBUSY;
        } else if ((error = platform::NoteInPlaceRewrite(copyPath, target.path, newPath)) ||
                   (error = platform::NoteInPlaceState(copyPath, out))) {
            problem = RewriteProblem::JournalNotWritten;
        }
    }
    if (!error) {
        ReachRewriteStep(RewriteStep::OriginalKept);
        error = guard->Write(newFd, 0, newSize, [] { ReachRewriteStep(RewriteStep::InPlaceChunk); });
        if (!error)
            ReachRewriteStep(RewriteStep::InPlaceWritten);
        // A write behind the part being written is seen here, before the file is cut.
        if (!error && !guard->Intact())
            error = EBUSY;
        if (!error && (error = guard->Cut(newSize)) == 0)
            ReachRewriteStep(RewriteStep::InPlaceCut);
        if (error == EBUSY)
            problem = RewriteProblem::ChangedMeanwhile;
        timesSet = !error && request.times && ::futimens(out, request.times) == 0;
        if (!error && ::fsync(out) != 0)
            error = ErrnoOr(EIO);
        if (!error && (error = platform::NoteInPlaceDone(copyPath)))
            problem = RewriteProblem::JournalNotWritten;  // a kill later would undo a finished rewrite
        if (error && guard->touched()) {
            const int back =
                problem == RewriteProblem::ChangedMeanwhile ? EBUSY : PutOldBytesBack(*guard, copy, out, old);
            if (back == EBUSY) {
                // Another program wrote the file meanwhile: what it wrote stays, ours with it.
                problem = RewriteProblem::ChangedMeanwhile;
                error = EBUSY;
            }
            if (back != 0) {
                // The file holds some of the new bytes: the old ones stay where the user sees them.
                visiblePath = platform::MakeOldBytesVisible(copyPath, target.path);
                platform::RememberVisibleCopy(visiblePath, target.path);
            }
        }
        if (error)
            platform::NoteInPlaceDone(copyPath);
        if (!visiblePath.empty())
            copyPath.clear();  // the user's to keep now
    }
    if (guard)
        guard->Release();
    if (!error && copy >= 0 && request.wantOldBytesFd)
        result.oldBytesFd = copy;  // the old bytes stay readable after the copy's name is gone
    else if (copy >= 0)
        ::close(copy);
    ::close(out);
    if (!error)
        ReachRewriteStep(RewriteStep::Placed);
    if (!error && request.keepOriginal)
        result.keptPath = copyPath;
    else if (!copyPath.empty())
        ::unlink(copyPath.c_str());
    return error;
}

}  // namespace

RewriteTogether*& CurrentRewriteTogether()
{
    thread_local RewriteTogether* together = nullptr;
    return together;
}

void SetRewriteStepHook(RewriteStepHook hook)
{
    gStepHook = hook;
}

void ReachRewriteStep(RewriteStep step)
{
    if (const RewriteStepHook hook = gStepHook.load())
        hook(step);
}

PlacementResult PlaceRewrite(PlacementRequest request)
{
    PlacementResult result;
    result.problem = RewriteProblem::System;
    bool timesDone = false;
    int error = 0;
    if (request.target.status.st_nlink > 1) {
        if (!TargetUnchanged(request.target)) {
            result.problem = RewriteProblem::ChangedMeanwhile;
            error = EBUSY;
        } else {
            ReachRewriteStep(RewriteStep::NewFileWritten);
            error = PlaceInPlace(request, result, timesDone);
        }
    } else {
        // A file with one name is checked right at the change of names (SwapIntoPlace), after
        // its lease is taken: a look here as well would tell nothing more.
        error = PlaceByRename(request, result, timesDone);
    }
    EndPlacement(request, result, error, timesDone);
    return result;
}

void EndPlacement(PlacementRequest& request, PlacementResult& result, int error, bool timesDone)
{
    result.timesSet = !error && timesDone;
    if (request.newFd >= 0)
        ::close(request.newFd);
    request.newFd = -1;
    if (!request.newPath.empty())
        ::unlink(request.newPath.c_str());
    request.newPath.clear();
    result.error = error;
    if (!error)
        result.problem = RewriteProblem::None;
}
