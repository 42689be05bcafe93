#include "platform/FileTimesByName.h"

#include "platform/ProcessIdentity.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace platform {

int ReadTimesOfWritableFile(int folder, const char* name, ExactFileTimes& times, FileNode* node)
{
    struct stat st {};
    if (::fstatat(folder, name, &st, 0) != 0)
        return errno ? errno : ENOENT;
    return TimesOfWritableFile(folder, name, st, times, node);
}

int TimesOfWritableFile(int folder, const char* name, const struct stat& st, ExactFileTimes& times,
                        FileNode* node)
{
    if (!S_ISREG(st.st_mode))
        return S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return EACCES;
    // Only the owner may set a time without a handle where a handle for writing would have been
    // refused: without the owner's write bit.
    if ((st.st_mode & S_IWUSR) == 0 && st.st_uid == OwnUser() &&
        ::faccessat(folder, name, W_OK, AT_EACCESS) != 0)
        return EACCES;
    times.modified = st.st_mtim;
    times.accessed = st.st_atim;
    if (node)
        *node = {st.st_dev, st.st_ino};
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

bool KeepsWholeSecondTimesAsSet(int folder, dev_t& device)
{
    struct statfs fileSystem {};
    struct stat status {};
    if (::fstatfs(folder, &fileSystem) != 0 || ::fstat(folder, &status) != 0)
        return false;
    device = status.st_dev;
    switch (static_cast<std::uint32_t>(fileSystem.f_type)) {
        case EXT4_SUPER_MAGIC:  // ext2 and ext3 too
        case XFS_SUPER_MAGIC:
        case BTRFS_SUPER_MAGIC:
        case F2FS_SUPER_MAGIC:
        case TMPFS_MAGIC:
            return true;
        default:
            return false;
    }
}

bool IsWholeSecondTimeKeptAsSet(const timespec& time)
{
    // Inodes of 128 bytes (ext2/3, XFS without big timestamps) end at 2038.
    return time.tv_nsec == 0 && time.tv_sec >= 0 && time.tv_sec <= INT32_MAX;
}

}  // namespace platform
