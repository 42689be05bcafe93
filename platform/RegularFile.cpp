#include "platform/RegularFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform {

int OpenRegularFile(const std::string& path, int& error, struct stat* st)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        error = errno ? errno : EIO;
        return -1;
    }
    struct stat own {};
    struct stat& status = st ? *st : own;
    if (::fstat(fd, &status) != 0)
        error = errno ? errno : EIO;
    else if (!S_ISREG(status.st_mode))
        error = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
    else
        error = 0;
    if (error) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int ReadRegularFile(const std::string& path, std::string& bytes, std::uint64_t limit, bool* cut)
{
    bytes.clear();
    if (cut)
        *cut = false;
    int error = 0;
    struct stat st {};
    const int fd = OpenRegularFile(path, error, &st);
    if (fd < 0)
        return error;
    // One byte past the limit tells whether the file goes on.
    const std::uint64_t wanted = limit == std::numeric_limits<std::uint64_t>::max() ? limit : limit + 1;
    bytes.reserve(
        static_cast<std::size_t>(std::min<std::uint64_t>(static_cast<std::uint64_t>(st.st_size), wanted)));
    char buffer[1 << 16];
    while (bytes.size() < wanted) {
        const std::size_t ask =
            static_cast<std::size_t>(std::min<std::uint64_t>(sizeof buffer, wanted - bytes.size()));
        const ssize_t got = ::read(fd, buffer, ask);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            error = errno ? errno : EIO;
            break;
        }
        if (got == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    if (error) {
        bytes.clear();
        return error;
    }
    if (bytes.size() > limit) {
        bytes.resize(static_cast<std::size_t>(limit));
        if (cut)
            *cut = true;
    }
    return 0;
}

}  // namespace platform
