#pragma once
// Setting the times of many files without a handle each: one status read and one call per time,
// where OpenFileForTimes, SetFileTimesFromDates and closing take four calls or more. A file is
// refused as OpenFileForTimes refuses it, and a failure gives the errno the handle would have
// given.

#include "platform/FileTimes.h"

#include <ctime>

namespace platform {

// `folder` is an open folder (O_PATH will do) or AT_FDCWD, `name` the file in it. 0, or ENOENT
// when the file cannot be found, EACCES when it is no regular file, has no write bit, or its
// owner (the caller) could not open it for writing. `times` receives the times before.
int ReadTimesOfWritableFile(int folder, const char* name, ExactFileTimes& times);

// Sets the modification and/or access time (null: left as it is); 0 or an errno value.
int SetFileTimesAt(int folder, const char* name, const timespec* modification, const timespec* access);

}  // namespace platform
