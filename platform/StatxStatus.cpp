#include "platform/StatxStatus.h"

#include <sys/sysmacros.h>

namespace platform {

namespace {

timespec TimeOfStatx(const struct statx_timestamp& t)
{
    return {.tv_sec = t.tv_sec, .tv_nsec = t.tv_nsec};
}

}  // namespace

bool StatusFromStatx(const struct statx& sx, struct stat& status)
{
    if ((sx.stx_mask & STATX_BASIC_STATS) != STATX_BASIC_STATS)
        return false;
    status = {};
    status.st_dev = makedev(sx.stx_dev_major, sx.stx_dev_minor);
    status.st_ino = sx.stx_ino;
    status.st_mode = sx.stx_mode;
    status.st_nlink = sx.stx_nlink;
    status.st_uid = sx.stx_uid;
    status.st_gid = sx.stx_gid;
    status.st_rdev = makedev(sx.stx_rdev_major, sx.stx_rdev_minor);
    status.st_size = static_cast<off_t>(sx.stx_size);
    status.st_blksize = static_cast<blksize_t>(sx.stx_blksize);
    status.st_blocks = static_cast<blkcnt_t>(sx.stx_blocks);
    status.st_atim = TimeOfStatx(sx.stx_atime);
    status.st_mtim = TimeOfStatx(sx.stx_mtime);
    status.st_ctim = TimeOfStatx(sx.stx_ctime);
    return true;
}

}  // namespace platform
