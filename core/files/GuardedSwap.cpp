#include "core/files/GuardedSwap.h"

#include "core/files/RewritePlacement.h"
#include "platform/WorkFileJournal.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

std::string TargetFolder(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".")
           : slash == 0               ? std::string("/")
                                      : path.substr(0, slash);
}

int LastErrno()
{
    return errno ? errno : EIO;
}

bool SameTime(const struct timespec& a, const struct timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// What came out of the exchange is the old file, and nothing wrote it since it was opened (its
// ctime is the exchange's own now, so size and modification time tell).
bool OldFileCameOut(const RewriteTarget& target, const std::string& outPath, const ReadLease& lease)
{
    struct stat named {
    }, now{};
    const struct stat& then = target.status;
    return ::lstat(outPath.c_str(), &named) == 0 && SameInode(named, then) && ::fstat(target.fd, &now) == 0 &&
           now.st_size == then.st_size && SameTime(now.st_mtim, then.st_mtim) &&
           (lease.state() != ReadLease::State::Held || lease.Unbroken());
}

bool ExchangeNames(const std::string& a, const std::string& b)
{
    return ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0;
}

// No exchange here: a second name keeps the old file through a plain rename.
int RenameKeepingOld(const RewriteTarget& target, const std::string& newPath, bool keepOld,
                     std::string& oldAt, RewriteProblem& problem, const ReadLease& lease)
{
    oldAt = platform::NewWorkFileName(TargetFolder(target.path), platform::WorkFileKind::Kept);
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
    if (oldAt.empty() || lease.state() != ReadLease::State::Held || lease.Unbroken())
        return 0;
    // Another program opened the old file for writing meanwhile: it gets its name back (the new
    // file goes with the name), and that program writes where it will be seen.
    if (::rename(oldAt.c_str(), target.path.c_str()) == 0)
        oldAt.clear();
    problem = RewriteProblem::ChangedMeanwhile;
    return EBUSY;
}

}  // namespace

ReadLease::ReadLease(int fd) : fd_(fd)
{
    // The break is seen by asking, not by a signal: SIGURG, which nothing else here uses, is
    // ignored unless a handler is installed, where the default SIGIO would end the process.
    if (::fcntl(fd_, F_SETSIG, SIGURG) != 0)
        return;
    if (::fcntl(fd_, F_SETLEASE, F_RDLCK) == 0)
        state_ = State::Held;
    else if (errno == EAGAIN)
        state_ = State::WriterOpen;
}

ReadLease::~ReadLease()
{
    if (state_ == State::Held)
        ::fcntl(fd_, F_SETLEASE, F_UNLCK);
    ::fcntl(fd_, F_SETSIG, 0);
}

bool ReadLease::Unbroken() const
{
    return state_ == State::Held && ::fcntl(fd_, F_GETLEASE) == F_RDLCK;
}

int SwapIntoPlace(const RewriteTarget& target, const std::string& newPath, bool keepOld, std::string& oldAt,
                  RewriteProblem& problem)
{
    oldAt.clear();
    const ReadLease lease(target.fd);
    if (lease.state() == ReadLease::State::WriterOpen)
        return EBUSY;  // another program holds the file open for writing: it may write any time
    if (!TargetUnchanged(target)) {
        problem = RewriteProblem::ChangedMeanwhile;
        return EBUSY;
    }
    if (!ExchangeNames(newPath, target.path)) {
        if (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)
            return RenameKeepingOld(target, newPath, keepOld, oldAt, problem, lease);
        return LastErrno();
    }
    if (OldFileCameOut(target, newPath, lease)) {
        oldAt = newPath;
        return 0;
    }
    // Another file had taken the name, or the old one was written: it goes back to its name.
    problem = RewriteProblem::ChangedMeanwhile;
    if (!ExchangeNames(newPath, target.path)) {
        oldAt = newPath;  // another program's file may be there: it is not removed
        return LastErrno();
    }
    return EBUSY;
}
