#pragma once
// Reading a file's content without ever waiting on an item that is not a file: a FIFO, a device
// or a socket among the rows would block an open() or a read() for ever. The item is opened with
// O_NONBLOCK and looked at (fstat) before anything is read; only a regular file is read.
//
// Errors are errno values: EISDIR for a folder, EINVAL for any other item that is not a regular
// file, the system's own otherwise.

#include <sys/stat.h>

#include <cstdint>
#include <limits>
#include <string>

namespace platform {

// A regular file opened for reading (following a final link), or -1 with `error` set. `st`, when
// given, receives its status.
int OpenRegularFile(const std::string& path, int& error, struct stat* st = nullptr);

// The file's bytes, at most `limit` of them; `cut` (when given) tells whether more followed.
// Returns 0 or the error.
int ReadRegularFile(const std::string& path, std::string& bytes,
                    std::uint64_t limit = std::numeric_limits<std::uint64_t>::max(), bool* cut = nullptr);

}  // namespace platform
