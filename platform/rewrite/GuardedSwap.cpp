#include "platform/rewrite/GuardedSwap.h"

#include "platform/FsPath.h"
#include "platform/rewrite/RewritePlacement.h"
#include "platform/rewrite/journal/WorkFileJournal.h"

#include <fcntl.h>
#include <signal.h>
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

// What came out of the exchange is the old file, and nothing wrote it since it was opened. A held
// lease that is still unbroken tells the latter: it was taken before the last look at the file, and
// any opening for writing since breaks it. Without one, size and modification time tell (the ctime
// is the exchange's own now).
bool OldFileCameOut(const RewriteTarget& target, const std::string& outPath, const ReadLease& lease)
{
    struct stat named {};
    const struct stat& then = target.status;
    if (::lstat(outPath.c_str(), &named) != 0 || !SameInode(named, then))
        return false;
    if (lease.state() == ReadLease::State::Held)
        return lease.Unbroken();
    struct stat now {};
    return ::fstat(target.fd, &now) == 0 && now.st_size == then.st_size &&
           SameTime(now.st_mtim, then.st_mtim);
}

// Whether a lease break's signal goes nowhere. The kernel signals the lease's holder when another
// process opens the file for writing, with SIGIO unless told another signal, and SIGIO ends a
// process by default. Where SIGIO is left at its default it is ignored once for the whole process
// (nothing here uses it); where a handler was installed, each lease is told to use SIGURG instead,
// which is ignored by default and which nothing here uses either.
bool LeaseBreakSignalIgnored()
{
    static const bool ignored = [] {
        struct sigaction now {};
        if (::sigaction(SIGIO, nullptr, &now) != 0)
            return false;
        if (now.sa_handler == SIG_IGN)
            return true;
        if (now.sa_handler != SIG_DFL || (now.sa_flags & SA_SIGINFO) != 0)
            return false;
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        return ::sigaction(SIGIO, &ignore, nullptr) == 0;
    }();
    return ignored;
}

bool ExchangeNames(const std::string& a, const std::string& b)
{
    return ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0;
}

// No exchange here: a second name keeps the old file through a plain rename.
int RenameKeepingOld(const RewriteTarget& target, const std::string& newPath, bool keepOld,
                     std::string& oldAt, RewriteProblem& problem, const ReadLease& lease)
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
    // The break is seen by asking, not by a signal: its signal must not end the process.
    if (!LeaseBreakSignalIgnored() && ::fcntl(fd_, F_SETSIG, SIGURG) != 0)
        return;
    if (::fcntl(fd_, F_SETLEASE, F_RDLCK) == 0)
        state_ = State::Held;
    else if (errno == EAGAIN)
        state_ = State::WriterOpen;
}

ReadLease::~ReadLease()
{
    // The signal set for the descriptor may stay: with the lease gone nothing sends it.
    if (state_ == State::Held)
        ::fcntl(fd_, F_SETLEASE, F_UNLCK);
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
    if (lease.state() == ReadLease::State::WriterOpen) {
        // Another program holds the file open for writing: it may write any time. Where it has
        // written already, that is what the row says.
        if (!TargetUnchanged(target))
            problem = RewriteProblem::ChangedMeanwhile;
        return EBUSY;
    }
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
