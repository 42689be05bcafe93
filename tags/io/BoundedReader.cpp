#include "tags/io/BoundedReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <limits>

namespace tags {

BoundedFile::BoundedFile(const std::string& fsPath)
{
    // O_NONBLOCK keeps a FIFO or a terminal that carries a music file's name from blocking.
    fd_ = ::open(fsPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
}

BoundedFile::BoundedFile(int borrowedFd, std::uint64_t size)
    : fd_(borrowedFd), ownsFd_(false), size_(size), regular_(true)
{
}

BoundedFile::~BoundedFile()
{
    if (fd_ >= 0 && ownsFd_)
        ::close(fd_);
}

void BoundedFile::Stat() const
{
    struct stat st {};
    regular_ = fd_ >= 0 && ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode);
    size_ = *regular_ ? static_cast<std::uint64_t>(st.st_size) : 0;
}

bool BoundedFile::isRegular() const
{
    if (!regular_)
        Stat();
    return *regular_;
}

std::uint64_t BoundedFile::size() const
{
    if (!size_)
        Stat();
    return *size_;
}

std::size_t BoundedFile::ReadExactly(std::uint64_t offset, char* buffer, std::size_t length) const
{
    std::size_t got = 0;
    while (got < length) {
        ssize_t n = ::pread(fd_, buffer + got, length - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            got = 0;  // a folder, a FIFO, a read error: no content
            if (!size_)
                size_ = 0;
            break;
        }
        if (n == 0) {
            if (!size_)
                size_ = offset + got;  // the end of a regular file
            break;
        }
        got += static_cast<std::size_t>(n);
        // A regular file reads short only where it ends: asking again would only hear so.
        if (got < length && !size_) {
            size_ = offset + got;
            break;
        }
    }
    return got;
}

std::size_t BoundedFile::ReadAt(std::uint64_t offset, char* buffer, std::size_t length) const
{
    if (fd_ < 0 || offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max()) - kSmallRead)
        return 0;
    if (!size_ && length <= kSmallRead)
        return ReadExactly(offset, buffer, length);
    const std::uint64_t total = size();
    if (offset >= total)
        return 0;
    return ReadExactly(offset, buffer,
                       static_cast<std::size_t>(std::min<std::uint64_t>(length, total - offset)));
}

std::string BoundedFile::ReadAt(std::uint64_t offset, std::uint64_t length) const
{
    if (fd_ < 0 || offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max()) - kSmallRead)
        return {};
    // Never more than the file holds: a hostile length must not make us allocate it.
    if (size_ || length > kSmallRead)
        length = offset >= size() ? 0 : std::min(length, size() - offset);
    std::string out(static_cast<std::size_t>(length), '\0');
    out.resize(ReadAt(offset, out.data(), out.size()));
    return out;
}

const std::string& BoundedFile::Head() const
{
    if (!head_)
        head_ = ReadAt(0, kHeadSize);
    return *head_;
}

std::string BoundedFile::ReadTail(std::uint64_t length) const
{
    const std::uint64_t total = size();
    const std::uint64_t wanted = std::min(length, total);
    return ReadAt(total - wanted, wanted);
}

bool BoundedReader::Skip(std::size_t count)
{
    if (count > remaining())
        return false;
    pos_ += count;
    return true;
}

std::optional<std::string_view> BoundedReader::Bytes(std::size_t count)
{
    if (count > remaining())
        return std::nullopt;
    std::string_view out = bytes_.substr(pos_, count);
    pos_ += count;
    return out;
}

std::string_view BoundedReader::Rest()
{
    std::string_view out = bytes_.substr(pos_);
    pos_ = bytes_.size();
    return out;
}

}  // namespace tags
