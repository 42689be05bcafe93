#pragma once
// Reading a file's creation, modification and access times through an open file handle.
//
// A handle here is a file descriptor opened for writing, so that the same handle can later set
// the times; as on the system the program came from, folders, read-only files (no write bit at
// all, whatever the caller's rights) and files that refuse writing cannot be opened, and callers
// fall back to the modification time of the directory entry.

#include <QDateTime>

#include <string>

namespace platform {

constexpr int kInvalidFileHandle = -1;

// Opens an existing regular file (UTF-8 path) for its times; kInvalidFileHandle when it cannot.
int OpenFileForTimes(const std::string& path);

// Reads the wanted times (null pointers are not wanted) as local date-times in whole seconds.
// The creation time is the birth time where the file system keeps one, else the status change
// time. Returns false, setting nothing, when the times cannot be read.
bool GetFileTimes(int handle, QDateTime* creation, QDateTime* modification, QDateTime* access);

// Closes a handle of OpenFileForTimes; false when it was not open.
bool CloseFileForTimes(int handle);

}  // namespace platform
