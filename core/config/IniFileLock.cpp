#include "core/config/IniFileLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace config {

IniFileLock::~IniFileLock()
{
    Unlock();
}

IniFileLock::Result IniFileLock::TryLock(const std::string& iniFsPath)
{
    Unlock();
    const int fd = open(LockPathOf(iniFsPath).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return Result::kFailed;
    int status;
    do
        status = flock(fd, LOCK_EX | LOCK_NB);
    while (status != 0 && errno == EINTR);
    if (status != 0) {
        const bool heldByOther = errno == EWOULDBLOCK;
        close(fd);
        return heldByOther ? Result::kHeldByOther : Result::kFailed;
    }
    fd_ = fd;
    return Result::kAcquired;
}

bool IniFileLock::IsHeldByOther(const std::string& iniFsPath)
{
    const int fd = open(LockPathOf(iniFsPath).c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;  // no lock file: nobody has locked this ini
    const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(fd);
    return held;
}

void IniFileLock::Unlock()
{
    if (fd_ >= 0) {
        close(fd_);  // closing the only descriptor of the open file releases the lock
        fd_ = -1;
    }
}

}  // namespace config
