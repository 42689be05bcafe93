#include "core/files/NewFileInFolder.h"

#include "platform/rewrite/journal/WorkFileJournal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>

NewFileInFolder::NewFileInFolder(const std::string& folder)
{
    // A working file of this process: a kill before it is placed leaves nothing after the next start.
    // Made 0666 less the creation mask, as any new file: the mask is never changed to read it.
    std::string path;
    fd_ = platform::CreateWorkFile(folder.empty() ? std::string(".") : folder,
                                   platform::WorkFileKind::Rewrite, path, 0666);
    if (fd_ < 0) {
        error_ = errno;
        return;
    }
    path_ = path;
}

NewFileInFolder::~NewFileInFolder()
{
    if (fd_ >= 0)
        ::close(fd_);
    if (!path_.empty())
        ::unlink(path_.c_str());
}

void NewFileInFolder::Fail(int error)
{
    if (!error_)
        error_ = error ? error : EIO;
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

bool NewFileInFolder::Append(std::string_view bytes)
{
    const char* data = bytes.data();
    std::size_t size = bytes.size();
    while (fd_ >= 0 && size > 0) {
        const ssize_t n = ::write(fd_, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            Fail(n < 0 ? errno : ENOSPC);
            break;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
        size_ += static_cast<std::uint64_t>(n);
    }
    return ok();
}

bool NewFileInFolder::TruncateTo(std::uint64_t size)
{
    if (fd_ < 0 || size > size_)
        return false;
    if (::ftruncate(fd_, static_cast<off_t>(size)) != 0 ||
        ::lseek(fd_, static_cast<off_t>(size), SEEK_SET) < 0) {
        Fail(errno);
        return false;
    }
    size_ = size;
    return true;
}

bool NewFileInFolder::Finish()
{
    if (fd_ < 0)
        return false;
    if (::fsync(fd_) != 0) {
        Fail(errno);
        return false;
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
        Fail(errno);
        return false;
    }
    return true;
}
