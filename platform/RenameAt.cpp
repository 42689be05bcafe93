#include "platform/RenameAt.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>

namespace platform {

namespace {

std::atomic<bool> standIn{false};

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

}  // namespace platform
