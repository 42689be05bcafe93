#include "platform/rewrite/journal/LockedJournalFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {

// How often a hidden file that cleanups kept taking is made again before giving up.
constexpr int kHiddenNameAttempts = 50;

// Locks the whole file for as long as its open file description lives; EAGAIN or EACCES when
// another description holds a lock on it.
bool Lock(int fd)
{
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// Whether `name` in the folder is the file open as `fd`, and that file has not been unlinked.
bool NameIsFile(int folderFd, const std::string& name, int fd)
{
    struct stat open {
    }, named{};
    return ::fstat(fd, &open) == 0 && open.st_nlink > 0 &&
           ::fstatat(folderFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

// Gives the unnamed file `fd` its name: through /proc, else directly (which needs a capability);
// ENOENT when neither is possible here.
int LinkUnnamed(int fd, int folderFd, const std::string& name)
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), folderFd, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    if (errno != ENOENT)
        return -1;
    return ::linkat(fd, "", folderFd, name.c_str(), AT_EMPTY_PATH);
}

void CloseKeepingErrno(int fd)
{
    const int error = errno;
    ::close(fd);
    errno = error;
}

}  // namespace

int CreateLockedJournalFile(int folderFd, const std::string& name)
{
    const int fd = ::openat(folderFd, ".", O_TMPFILE | O_RDWR | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
        // A file system without unnamed files (over the network, among others); EISDIR from a
        // kernel that does not know them.
        if (errno == EOPNOTSUPP || errno == EISDIR)
            return CreateLockedJournalFileByHiddenName(folderFd, name);
        return -1;
    }
    if (!Lock(fd)) {
        CloseKeepingErrno(fd);
        return -1;
    }
    if (LinkUnnamed(fd, folderFd, name) == 0)
        return fd;
    const bool cannotLinkHere = errno == ENOENT;
    CloseKeepingErrno(fd);
    return cannotLinkHere ? CreateLockedJournalFileByHiddenName(folderFd, name) : -1;
}

int CreateLockedJournalFileByHiddenName(int folderFd, const std::string& name)
{
    // The hidden name carries this process's tag: no other process makes it, a cleanup only
    // removes it, so whatever it names is always this process's own attempt.
    const std::string hidden = "." + name;
    for (int attempt = 0; attempt < kHiddenNameAttempts; ++attempt) {
        const int fd = ::openat(folderFd, hidden.c_str(),
                                O_RDWR | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            if (errno != EEXIST)
                return -1;
            ::unlinkat(folderFd, hidden.c_str(), 0);  // an earlier attempt that a cleanup holds
            continue;
        }
        if (!Lock(fd)) {
            const bool takenByACleanup = errno == EAGAIN || errno == EACCES;
            ::unlinkat(folderFd, hidden.c_str(), 0);
            CloseKeepingErrno(fd);
            if (takenByACleanup)
                continue;
            return -1;  // no locks on this file system
        }
        // A cleanup that held the lock before this one unlinked the name first: the file that is
        // locked now may have no name left, or lose it before the rename; then it is made again.
        if (!NameIsFile(folderFd, hidden, fd)) {
            ::close(fd);
            continue;
        }
        if (::renameat(folderFd, hidden.c_str(), folderFd, name.c_str()) == 0) {
            // Locked under its name: from here on no cleanup takes it.
            if (NameIsFile(folderFd, name, fd))
                return fd;
            CloseKeepingErrno(fd);
            return -1;
        }
        const bool nameTaken = errno == ENOENT;
        ::unlinkat(folderFd, hidden.c_str(), 0);
        CloseKeepingErrno(fd);
        if (!nameTaken)
            return -1;
    }
    errno = EAGAIN;
    return -1;
}

}  // namespace platform
