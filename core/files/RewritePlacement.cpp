#include "core/files/RewritePlacement.h"

#include "platform/ProcessIdentity.h"
#include "platform/WorkFileJournal.h"

#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <functional>
#include <vector>

namespace {

std::atomic<RewriteStepHook> gStepHook{nullptr};

// The user namespace holds what the program keeps beside a file (the DOS attributes among them).
void CopyUserXattrs(int from, int to)
{
    ssize_t listSize = ::flistxattr(from, nullptr, 0);
    if (listSize <= 0)
        return;
    std::vector<char> names(static_cast<std::size_t>(listSize));
    listSize = ::flistxattr(from, names.data(), names.size());
    if (listSize <= 0)
        return;
    for (ssize_t i = 0; i < listSize;) {
        const char* name = names.data() + i;
        const std::string_view view(name);
        i += static_cast<ssize_t>(view.size()) + 1;
        if (!view.starts_with("user."))
            continue;
        ssize_t valueSize = ::fgetxattr(from, name, nullptr, 0);
        if (valueSize < 0)
            continue;
        std::vector<char> value(static_cast<std::size_t>(valueSize) + 1);
        valueSize = ::fgetxattr(from, name, value.data(), value.size());
        if (valueSize >= 0)
            ::fsetxattr(to, name, value.data(), static_cast<std::size_t>(valueSize), 0);
    }
}

int ErrnoOr(int fallback)
{
    return errno ? errno : fallback;
}

// Copies `size` bytes from the start of one file over the start of another; 0 or the errno.
// `afterChunk`, when given, is called after each chunk is written.
int CopyOver(int from, int to, std::uint64_t size, const std::function<void()>& afterChunk = {})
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
        if (afterChunk)
            afterChunk();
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

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".")
           : slash == 0               ? std::string("/")
                                      : path.substr(0, slash);
}

// A new file with one name: it takes the old one's owner, group, mode and attributes, and its name.
int PlaceByRename(const RewriteTarget& target, int& newFd, std::string& newPath, bool keepOriginal,
                  std::string& keptPath, RewriteProblem& problem, bool newFileHasMode, struct stat* placed,
                  const struct timespec* times, bool& timesSet)
{
    const struct stat& old = target.status;
    // Set while the new file is still this process's own: a rename keeps them.
    timesSet = times && ::futimens(newFd, times) == 0;
    const bool ownerToCheckAfter = OwnerLikelyKept(old);
    if (!ownerToCheckAfter && ::fchown(newFd, old.st_uid, old.st_gid) != 0) {
        // Not allowed to give it away: fine only where the new file has them already.
        struct stat made {};
        if (::fstat(newFd, &made) != 0 || made.st_uid != old.st_uid || made.st_gid != old.st_gid) {
            problem = RewriteProblem::OwnerNotKept;
            return EPERM;
        }
    }
    CopyUserXattrs(target.fd, newFd);
    if ((!newFileHasMode && ::fchmod(newFd, old.st_mode & 07777) != 0) || ::fsync(newFd) != 0)
        return ErrnoOr(EIO);
    // The new file stays open until it is in place: its status then costs no walk of the path.
    // Its bytes are on the disk already (fsync), so its closing has nothing left to report.
    ReachRewriteStep(RewriteStep::NewFileWritten);
    if (keepOriginal) {
        // A second name for the old file, checked to be the old file: it survives the rename.
        keptPath = platform::NewWorkFileName(FolderOf(target.path), platform::WorkFileKind::Kept);
        struct stat kept {};
        if (::link(target.path.c_str(), keptPath.c_str()) != 0 || ::lstat(keptPath.c_str(), &kept) != 0 ||
            !SameInode(kept, old)) {
            const int error = ErrnoOr(EIO);
            const bool linked = ::lstat(keptPath.c_str(), &kept) == 0;
            if (linked)
                ::unlink(keptPath.c_str());
            keptPath.clear();
            if (linked)
                problem = RewriteProblem::ChangedMeanwhile;
            return linked ? EBUSY : error;
        }
    }
    if (::rename(newPath.c_str(), target.path.c_str()) != 0) {
        const int error = ErrnoOr(EIO);
        if (!keptPath.empty())
            ::unlink(keptPath.c_str());
        keptPath.clear();
        return error;
    }
    newPath.clear();
    struct stat after {};
    const bool seen = (placed || ownerToCheckAfter) && ::fstat(newFd, &after) == 0;
    if (ownerToCheckAfter && seen && (after.st_uid != old.st_uid || after.st_gid != old.st_gid)) {
        // The folder gave the new file its own group: the file's group is its old one again.
        // Meanwhile that group had no right that everyone else lacks.
        if (::fchown(newFd, old.st_uid, old.st_gid) != 0 || ::fstat(newFd, &after) != 0)
            after.st_ino = 0;
    }
    if (placed) {
        *placed = after;
        if (!seen)
            placed->st_ino = 0;
    }
    ::close(newFd);
    newFd = -1;
    ReachRewriteStep(RewriteStep::Placed);
    return 0;
}

// A file with several links: its old bytes go to a hidden copy first (noted in the journal, so
// that a kill on the way is mended at the next start), then the new bytes into the file itself,
// its state noted after each chunk (the next start puts the old bytes back only over a file that
// is still exactly what the kill left). The copy stays private to the user (0600) whatever the
// file's mode: it gets the old bytes back into the file itself, never its own mode.
int PlaceInPlace(const RewriteTarget& target, int& newFd, std::uint64_t newSize, bool keepOriginal,
                 std::string& keptPath, RewriteProblem& problem, int* oldBytesFd,
                 const struct timespec* times, bool& timesSet)
{
    const struct stat& old = target.status;
    const int out = ::open(target.path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (out < 0)
        return ErrnoOr(EIO);
    struct stat opened {};
    if (::fstat(out, &opened) != 0 || !SameInode(opened, old)) {
        ::close(out);
        problem = RewriteProblem::ChangedMeanwhile;
        return EBUSY;
    }
    std::string copyPath;
    const int copy = platform::CreateWorkFile(FolderOf(target.path), platform::WorkFileKind::Kept, copyPath);
    int error = copy < 0 ? ErrnoOr(EIO) : CopyWhole(target.fd, copy, static_cast<std::uint64_t>(old.st_size));
    if (!error) {
        CopyUserXattrs(target.fd, copy);
        const struct timespec oldTimes[2] = {old.st_atim, old.st_mtim};
        ::futimens(copy, oldTimes);
        platform::NoteInPlaceRewrite(copyPath, target.path);
        const auto noteState = [&] { platform::NoteInPlaceState(copyPath, out); };
        noteState();
        ReachRewriteStep(RewriteStep::OriginalKept);
        error = CopyOver(newFd, out, newSize, noteState);
        if (!error)
            ReachRewriteStep(RewriteStep::InPlaceWritten);
        if (!error && ::ftruncate(out, static_cast<off_t>(newSize)) != 0)
            error = ErrnoOr(EIO);
        // Before the state is noted: the next start knows the file with its new times too.
        timesSet = !error && times && ::futimens(out, times) == 0;
        noteState();
        if (!error && ::fsync(out) != 0)
            error = ErrnoOr(EIO);
        if (error)  // a full disk half way: the old bytes go back
            CopyWhole(copy, out, static_cast<std::uint64_t>(old.st_size));
        platform::NoteInPlaceDone(copyPath);
    }
    if (!error && copy >= 0 && oldBytesFd)
        *oldBytesFd = copy;  // the old bytes stay readable after the copy's name is gone
    else if (copy >= 0)
        ::close(copy);
    ::close(out);
    if (!error)
        ReachRewriteStep(RewriteStep::Placed);
    if (!error && keepOriginal)
        keptPath = copyPath;
    else if (!copyPath.empty())
        ::unlink(copyPath.c_str());
    return error;
}

}  // namespace

bool SameInode(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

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

bool TargetUnchanged(const RewriteTarget& target)
{
    // One look at the name: while it still leads to the opened file, what it shows is that
    // file's size and time now.
    struct stat named {};
    const struct stat& then = target.status;
    return ::lstat(target.path.c_str(), &named) == 0 && SameInode(named, then) &&
           named.st_size == then.st_size && named.st_mtim.tv_sec == then.st_mtim.tv_sec &&
           named.st_mtim.tv_nsec == then.st_mtim.tv_nsec;
}

int PlaceRewrite(const RewriteTarget& target, int& newFd, std::string& newPath, std::uint64_t newSize,
                 bool keepOriginal, std::string& keptPath, RewriteProblem& problem, int* oldBytesFd,
                 bool newFileHasMode, struct stat* placed, const struct timespec* times, bool* timesSet)
{
    if (oldBytesFd)
        *oldBytesFd = -1;
    bool timesDone = false;
    if (placed)
        placed->st_ino = 0;
    problem = RewriteProblem::System;
    int error = 0;
    if (!TargetUnchanged(target)) {
        problem = RewriteProblem::ChangedMeanwhile;
        error = EBUSY;
    } else if (target.status.st_nlink > 1) {
        ReachRewriteStep(RewriteStep::NewFileWritten);
        error = PlaceInPlace(target, newFd, newSize, keepOriginal, keptPath, problem, oldBytesFd, times,
                             timesDone);
    } else {
        error = PlaceByRename(target, newFd, newPath, keepOriginal, keptPath, problem, newFileHasMode, placed,
                              times, timesDone);
    }
    if (timesSet)
        *timesSet = !error && timesDone;
    if (newFd >= 0)
        ::close(newFd);
    newFd = -1;
    if (!newPath.empty())
        ::unlink(newPath.c_str());
    newPath.clear();
    if (!error)
        problem = RewriteProblem::None;
    return error;
}
