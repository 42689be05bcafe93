#include "platform/FileTimesByName.h"

#include "platform/ProcessIdentity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace platform {

int ReadTimesOfWritableFile(int folder, const char* name, ExactFileTimes& times)
{
    struct stat st {};
    if (::fstatat(folder, name, &st, 0) != 0)
        return errno ? errno : ENOENT;
    if (!S_ISREG(st.st_mode))
        return S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return EACCES;
    // Only the owner may set a time without a handle where a handle for writing would have been
    // refused: without the owner's write bit.
    if (st.st_uid == OwnUser() && (st.st_mode & S_IWUSR) == 0 &&
        ::faccessat(folder, name, W_OK, AT_EACCESS) != 0)
        return EACCES;
    times.modified = st.st_mtim;
    times.accessed = st.st_atim;
    return 0;
}

int SetFileTimesAt(int folder, const char* name, const timespec* modification, const timespec* access)
{
    const timespec both[2] = {access ? *access : timespec{0, UTIME_OMIT},
                              modification ? *modification : timespec{0, UTIME_OMIT}};
    if (::utimensat(folder, name, both, 0) == 0)
        return 0;
    const int error = errno;
    // A refusal through a handle would have come at the opening: ask the way the handle would.
    const int fd = ::openat(folder, name, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return ::faccessat(folder, name, F_OK, 0) == 0 ? EACCES : ENOENT;
    ::close(fd);
    return error;
}

}  // namespace platform
