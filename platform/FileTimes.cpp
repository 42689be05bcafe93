#include "platform/FileTimes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace platform {

namespace {

QDateTime LocalSeconds(const struct statx_timestamp& t)
{
    return QDateTime::fromSecsSinceEpoch(t.tv_sec, Qt::LocalTime);
}

}  // namespace

int OpenFileForTimes(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return kInvalidFileHandle;
    // Read-only means no write bit; root could open such a file for writing otherwise.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return kInvalidFileHandle;
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    return fd >= 0 ? fd : kInvalidFileHandle;
}

bool GetFileTimes(int handle, QDateTime* creation, QDateTime* modification, QDateTime* access)
{
    if (handle < 0)
        return false;
    struct statx sx {};
    if (::statx(handle, "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0)
        return false;
    if (creation)
        *creation = LocalSeconds((sx.stx_mask & STATX_BTIME) ? sx.stx_btime : sx.stx_ctime);
    if (access)
        *access = LocalSeconds(sx.stx_atime);
    if (modification)
        *modification = LocalSeconds(sx.stx_mtime);
    return true;
}

bool CloseFileForTimes(int handle)
{
    if (handle < 0)
        return false;
    return ::close(handle) == 0 || errno == EINTR;
}

}  // namespace platform
