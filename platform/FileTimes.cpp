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

namespace {

bool TimesOf(int dirfd, const char* path, int flags, QDateTime* creation, QDateTime* modification,
             QDateTime* access)
{
    struct statx sx {};
    if (::statx(dirfd, path, flags, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0)
        return false;
    if (creation)
        *creation = LocalSeconds((sx.stx_mask & STATX_BTIME) ? sx.stx_btime : sx.stx_ctime);
    if (access)
        *access = LocalSeconds(sx.stx_atime);
    if (modification)
        *modification = LocalSeconds(sx.stx_mtime);
    return true;
}

}  // namespace

bool GetFileTimes(int handle, QDateTime* creation, QDateTime* modification, QDateTime* access)
{
    return handle >= 0 && TimesOf(handle, "", AT_EMPTY_PATH, creation, modification, access);
}

bool ReadFileTimes(const std::string& path, QDateTime* creation, QDateTime* modification, QDateTime* access)
{
    return TimesOf(AT_FDCWD, path.c_str(), 0, creation, modification, access);
}

bool CloseFileForTimes(int handle)
{
    if (handle < 0)
        return false;
    return ::close(handle) == 0 || errno == EINTR;
}

bool GetExactFileTimes(int handle, ExactFileTimes& times)
{
    struct stat st {};
    if (handle < 0 || ::fstat(handle, &st) != 0)
        return false;
    times.modified = st.st_mtim;
    times.accessed = st.st_atim;
    return true;
}

int SetExactFileTimes(const std::string& path, const ExactFileTimes& times)
{
    const timespec both[2] = {times.accessed, times.modified};
    return ::utimensat(AT_FDCWD, path.c_str(), both, 0) == 0 ? 0 : errno;
}

int SetFileTimesFromDates(int handle, const QDateTime* modification, const QDateTime* access)
{
    if (handle < 0)
        return EBADF;
    const auto toSpec = [](const QDateTime* when) {
        if (!when)
            return timespec{0, UTIME_OMIT};
        return timespec{static_cast<time_t>(when->toSecsSinceEpoch()), 0};
    };
    const timespec both[2] = {toSpec(access), toSpec(modification)};
    return ::futimens(handle, both) == 0 ? 0 : errno;
}

}  // namespace platform
