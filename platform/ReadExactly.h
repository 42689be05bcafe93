#pragma once
// Reading a stretch of a file: pread() may give fewer bytes than asked (a signal, a network file
// system), so it is asked again until the stretch is complete or the file ends.

#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>

namespace platform {

// Up to `length` bytes from `offset` into `out`: how many were read, fewer only where the file
// ends first or at an error.
inline std::size_t ReadUpTo(int fd, std::uint64_t offset, char* out, std::size_t length)
{
    std::size_t got = 0;
    while (got < length) {
        const ssize_t n = ::pread(fd, out + got, length - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    return got;
}

// Exactly `length` bytes from `offset` into `out`; false at an error or where the file ends first.
inline bool ReadExactly(int fd, std::uint64_t offset, char* out, std::size_t length)
{
    return ReadUpTo(fd, offset, out, length) == length;
}

}  // namespace platform
