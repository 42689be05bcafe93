#include "tags/io/BoundedReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>

namespace tags {

BoundedFile::BoundedFile(const Text& path)
{
    // O_NONBLOCK keeps a FIFO that carries a music file's name from blocking the open; only
    // regular files are read.
    int fd = ::open(path.ToFsName().c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return;
    }
    fd_ = fd;
    size_ = static_cast<std::uint64_t>(st.st_size);
}

BoundedFile::~BoundedFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

std::string BoundedFile::ReadAt(std::uint64_t offset, std::uint64_t length) const
{
    if (fd_ < 0 || offset >= size_)
        return {};
    const std::uint64_t wanted = std::min(length, size_ - offset);
    std::string out(static_cast<std::size_t>(wanted), '\0');
    std::size_t got = 0;
    while (got < out.size()) {
        ssize_t n = ::pread(fd_, out.data() + got, out.size() - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;  // the file shrank under us, or a read error: keep what arrived
        got += static_cast<std::size_t>(n);
    }
    out.resize(got);
    return out;
}

std::string BoundedFile::ReadTail(std::uint64_t length) const
{
    const std::uint64_t wanted = std::min(length, size_);
    return ReadAt(size_ - wanted, wanted);
}

bool BoundedReader::Skip(std::size_t count)
{
    if (count > remaining())
        return false;
    pos_ += count;
    return true;
}

std::optional<std::uint32_t> BoundedReader::BigEndian(std::size_t width)
{
    if (width > remaining())
        return std::nullopt;
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < width; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes_[pos_ + i]);
    pos_ += width;
    return value;
}

std::optional<std::uint8_t> BoundedReader::U8()
{
    auto v = BigEndian(1);
    if (!v)
        return std::nullopt;
    return static_cast<std::uint8_t>(*v);
}

std::optional<std::uint32_t> BoundedReader::U16Be()
{
    return BigEndian(2);
}
std::optional<std::uint32_t> BoundedReader::U24Be()
{
    return BigEndian(3);
}
std::optional<std::uint32_t> BoundedReader::U32Be()
{
    return BigEndian(4);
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
