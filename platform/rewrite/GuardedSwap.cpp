#include "platform/rewrite/GuardedSwap.h"

#include "platform/FileLease.h"
#include "platform/FileOps.h"
#include "platform/FsPath.h"
#include "platform/rewrite/TargetCheck.h"
#include "platform/rewrite/journal/WorkFileJournal.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

int LastErrno()
{
    return errno ? errno : EIO;
}

bool SameTime(const struct timespec& a, const struct timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

}  // namespace

bool OldFileCameOut(const RewriteTarget& target, const struct stat* cameOut, const platform::ReadLease& lease)
{
    const struct stat& then = target.status;
    if (!cameOut || !SameInode(*cameOut, then))
        return false;
    if (lease.state() == platform::ReadLease::State::Held)
        return lease.Unbroken();
    struct stat now {};
    return ::fstat(target.fd, &now) == 0 && now.st_size == then.st_size &&
           SameTime(now.st_mtim, then.st_mtim);
}

int RenameKeepingOld(const RewriteTarget& target, const std::string& newPath, bool keepOld,
                     std::string& oldAt, RewriteProblem& problem, const platform::ReadLease& lease)
{
    oldAt = platform::NewWorkFileName(FsFolderOf(target.path), platform::WorkFileKind::Kept);
    struct stat linked {};
    if (::link(target.path.c_str(), oldAt.c_str()) != 0) {
        const int error = LastErrno();
        oldAt.clear();
        if (keepOld)
            return error;
    } else if (::lstat(oldAt.c_str(), &linked) != 0 || !SameInode(linked, target.status)) {
        ::unlink(oldAt.c_str());  // another file took the name between the check and the link
        oldAt.clear();
        problem = RewriteProblem::ChangedMeanwhile;
        return EBUSY;
    }
    if (::rename(newPath.c_str(), target.path.c_str()) != 0) {
        const int error = LastErrno();
        if (!oldAt.empty())
            ::unlink(oldAt.c_str());
        oldAt.clear();
        return error;
    }
    if (oldAt.empty() || lease.state() != platform::ReadLease::State::Held || lease.Unbroken())
        return 0;
    // Another program opened the old file for writing meanwhile: it gets its name back (the new
    // file goes with the name), and that program writes where it will be seen.
    if (::rename(oldAt.c_str(), target.path.c_str()) == 0)
        oldAt.clear();
    problem = RewriteProblem::ChangedMeanwhile;
    return EBUSY;
}

int RefuseWhileWriterOpen(const RewriteTarget& target, RewriteProblem& problem)
{
    // Another program holds the file open for writing: it may write any time. Where it has
    // written already, that is what the row says.
    if (!TargetUnchanged(target))
        problem = RewriteProblem::ChangedMeanwhile;
    return EBUSY;
}

int SwapBack(const RewriteTarget& target, const std::string& newPath, std::string& oldAt,
             RewriteProblem& problem)
{
    problem = RewriteProblem::ChangedMeanwhile;
    if (const int error = platform::ExchangeNames(newPath, target.path)) {
        oldAt = newPath;  // another program's file may be there: it is not removed
        return error;
    }
    return EBUSY;
}

int SwapIntoPlace(const RewriteTarget& target, const std::string& newPath, bool keepOld, std::string& oldAt,
                  RewriteProblem& problem)
{
    oldAt.clear();
    platform::ReadLease lease(target.fd);
    if (lease.state() == platform::ReadLease::State::WriterOpen)
        return RefuseWhileWriterOpen(target, problem);
    if (!TargetUnchanged(target)) {
        problem = RewriteProblem::ChangedMeanwhile;
        return EBUSY;
    }
    if (const int error = platform::ExchangeNames(newPath, target.path)) {
        if (error == EINVAL || error == ENOSYS || error == EOPNOTSUPP)
            return RenameKeepingOld(target, newPath, keepOld, oldAt, problem, lease);
        return error;
    }
    struct stat cameOut {};
    if (OldFileCameOut(target, ::lstat(newPath.c_str(), &cameOut) == 0 ? &cameOut : nullptr, lease)) {
        // The old file has left its name; its descriptor closes when the rewrite ends.
        lease.LeaveToClose();
        oldAt = newPath;
        return 0;
    }
    // Another file had taken the name, or the old one was written: it goes back to its name.
    return SwapBack(target, newPath, oldAt, problem);
}
