#pragma once
// Reading a stretch of a file whole: pread() may give fewer bytes than asked (a signal, a network
// file system), so it is asked again until the stretch is complete.

#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>

namespace platform {

// Exactly `length` bytes from `offset` into `out`; false at an error or where the file ends first.
inline bool ReadExactly(int fd, std::uint64_t offset, char* out, std::size_t length)
{
    for (std::size_t got = 0; got < length;) {
        const ssize_t n = ::pread(fd, out + got, length - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace platform
