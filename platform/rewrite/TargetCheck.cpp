#include "platform/rewrite/TargetCheck.h"

bool SameInode(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool NameShowsTargetUnchanged(const struct stat& named, const RewriteTarget& target)
{
    const struct stat& then = target.status;
    return SameInode(named, then) && named.st_size == then.st_size &&
           named.st_mtim.tv_sec == then.st_mtim.tv_sec && named.st_mtim.tv_nsec == then.st_mtim.tv_nsec &&
           named.st_ctim.tv_sec == then.st_ctim.tv_sec && named.st_ctim.tv_nsec == then.st_ctim.tv_nsec;
}

bool TargetUnchanged(const RewriteTarget& target)
{
    // One look at the name: while it still leads to the opened file, what it shows is that
    // file's size and time now.
    struct stat named {};
    return ::lstat(target.path.c_str(), &named) == 0 && NameShowsTargetUnchanged(named, target);
}
