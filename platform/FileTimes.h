#pragma once
// Reading a file's creation, modification and access times through an open file handle.
//
// A handle here is a file descriptor opened for writing, so that the same handle can later set
// the times; as on the system the program came from, folders, read-only files (no write bit at
// all, whatever the caller's rights) and files that refuse writing cannot be opened, and callers
// fall back to the modification time of the directory entry.

#include <QDateTime>

#include <ctime>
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

// Reads the times of the item at `path` with read access alone (a read-only file too), as
// GetFileTimes gives them; false, setting nothing, when they cannot be read.
bool ReadFileTimes(const std::string& path, QDateTime* creation, QDateTime* modification, QDateTime* access);

// A file's modification and access times to the nanosecond, as undo puts them back.
struct ExactFileTimes {
    timespec modified{};
    timespec accessed{};
};
bool GetExactFileTimes(int handle, ExactFileTimes& times);
// Sets both times of the item at `path` (a final symbolic link is followed); 0 or an errno value.
int SetExactFileTimes(const std::string& path, const ExactFileTimes& times);

// Sets the given times of the open file (local date-times, whole seconds); a null time stays as it
// is. The creation time cannot be set on this system. Returns 0 or an errno value.
int SetFileTimesFromDates(int handle, const QDateTime* modification, const QDateTime* access);

}  // namespace platform
