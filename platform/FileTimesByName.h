#pragma once
// Setting the times of many files without a handle each: one status read and one call per time,
// where OpenFileForTimes, SetFileTimesFromDates and closing take four calls or more. A file is
// refused as OpenFileForTimes refuses it, and a failure gives the errno the handle would have
// given.

#include "platform/FileTimes.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <ctime>

namespace platform {

// `folder` is an open folder (O_PATH will do) or AT_FDCWD, `name` the file in it. 0, or ENOENT
// when the file cannot be found, EACCES when it is no regular file, has no write bit, or its
// owner (the caller) could not open it for writing. `times` receives the times before.
// `node`, when given, receives the file's device and inode.
struct FileNode {
    dev_t device = 0;
    ino_t inode = 0;
};
int ReadTimesOfWritableFile(int folder, const char* name, ExactFileTimes& times, FileNode* node = nullptr);
// The same from the file's `status` as fstatat gave it (see FileStatusBatch); may still ask the
// file system whether the owner could write to the file.
int TimesOfWritableFile(int folder, const char* name, const struct stat& status, ExactFileTimes& times,
                        FileNode* node = nullptr);

// Sets the modification and/or access time (null: left as it is); 0 or an errno value.
int SetFileTimesAt(int folder, const char* name, const timespec* modification, const timespec* access);

// Whether the file system of the open `folder` keeps a time of whole seconds between 1970 and 2038
// exactly as it was set, so that what a set left need not be read back: those that keep seconds or
// finer in that range (ext2/3/4, XFS, Btrfs, F2FS, tmpfs). FAT keeps two-second steps, and a
// network or FUSE file system whatever its server keeps. `device` receives the folder's device: a
// file on another one (a mount, a link into another file system) is not covered.
bool KeepsWholeSecondTimesAsSet(int folder, dev_t& device);

// Whether `time` is a time of whole seconds that KeepsWholeSecondTimesAsSet speaks of.
bool IsWholeSecondTimeKeptAsSet(const timespec& time);

}  // namespace platform
