#include "platform/RenameAt.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace platform {

namespace {

std::atomic<bool> standIn{false};
std::atomic<bool> noLinksStandIn{false};

// What the kernel and a file system without RENAME_NOREPLACE answer, in the kernel's order.
int AnswerWithoutNoReplace(int fromDir, const char* from, int toDir, const char* to)
{
    struct stat status {};
    if (::fstatat(fromDir, from, &status, AT_SYMLINK_NOFOLLOW) != 0)
        return errno;
    if (::fstatat(toDir, to, &status, AT_SYMLINK_NOFOLLOW) == 0)
        return EEXIST;
    return errno == ENOENT ? EINVAL : errno;
}

}  // namespace

int RenameAt(int fromDir, const char* from, int toDir, const char* to, unsigned flags)
{
    if ((flags & RENAME_NOREPLACE) && standIn.load(std::memory_order_relaxed))
        return AnswerWithoutNoReplace(fromDir, from, toDir, to);
    errno = 0;
    if (::renameat2(fromDir, from, toDir, to, flags) == 0)
        return 0;
    return errno ? errno : EIO;
}

void SetNoReplaceStandIn(bool on)
{
    standIn.store(on);
}

bool NoReplaceStandIn()
{
    return standIn.load(std::memory_order_relaxed);
}

int LinkAt(const char* from, const char* to)
{
    if (noLinksStandIn.load(std::memory_order_relaxed)) {
        // The kernel answers for a missing item and a taken name before it asks the file system.
        struct stat status {};
        if (::fstatat(AT_FDCWD, from, &status, AT_SYMLINK_NOFOLLOW) != 0)
            return errno;
        if (::fstatat(AT_FDCWD, to, &status, AT_SYMLINK_NOFOLLOW) == 0)
            return EEXIST;
        return EPERM;
    }
    errno = 0;
    if (::linkat(AT_FDCWD, from, AT_FDCWD, to, 0) == 0)
        return 0;
    return errno ? errno : EIO;
}

void SetNoHardLinksStandIn(bool on)
{
    noLinksStandIn.store(on);
}

}  // namespace platform
