#include "core/files/SafeRewrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

namespace {

bool WriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The user namespace holds what the program keeps beside a file (the DOS attributes among them).
void CopyUserXattrs(int from, int to)
{
    ssize_t listSize = ::flistxattr(from, nullptr, 0);
    if (listSize <= 0)
        return;
    std::vector<char> names(static_cast<std::size_t>(listSize));
    listSize = ::flistxattr(from, names.data(), names.size());
    if (listSize <= 0)
        return;
    for (ssize_t i = 0; i < listSize;) {
        const char* name = names.data() + i;
        const std::string_view view(name);
        i += static_cast<ssize_t>(view.size()) + 1;
        if (!view.starts_with("user."))
            continue;
        ssize_t valueSize = ::fgetxattr(from, name, nullptr, 0);
        if (valueSize < 0)
            continue;
        std::vector<char> value(static_cast<std::size_t>(valueSize) + 1);
        valueSize = ::fgetxattr(from, name, value.data(), value.size());
        if (valueSize >= 0)
            ::fsetxattr(to, name, value.data(), static_cast<std::size_t>(valueSize), 0);
    }
}

// Whether this process may write the file, as a write in place would be allowed. The owner's
// own write bit is its answer (a read-only mount or an immutable file fails later, at the new
// file or the rename); anyone else needs the kernel's verdict, which walks the path again.
bool MayWrite(unsigned uid, unsigned mode, const std::string& path)
{
    if ((mode & 0222) == 0) {
        errno = EACCES;
        return false;
    }
    static const uid_t effectiveUid = ::geteuid();
    if (uid == effectiveUid && (mode & 0200) != 0)
        return true;
    return ::access(path.c_str(), W_OK) == 0;
}

thread_local RewriteWatcher* tWatcher = nullptr;

}  // namespace

ScopedRewriteWatch::ScopedRewriteWatch(RewriteWatcher& watcher) : previous_(tWatcher)
{
    tWatcher = &watcher;
}

ScopedRewriteWatch::~ScopedRewriteWatch()
{
    tWatcher = previous_;
}

SafeRewrite::SafeRewrite(const std::string& fsPath, NewFileAt newFileAt) : watcher_(tWatcher)
{
    // Only a link as the last part needs resolving: the new file must go beside its target. A
    // linked folder on the way leads the new file to the same place as the old one.
    constexpr int kFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
    originalFd_ = ::open(fsPath.c_str(), kFlags | O_NOFOLLOW);
    if (originalFd_ >= 0) {
        targetPath_ = fsPath;
    } else if (errno == ELOOP) {
        char resolved[PATH_MAX];
        if (!::realpath(fsPath.c_str(), resolved))
            return;
        targetPath_ = resolved;
        originalFd_ = ::open(targetPath_.c_str(), kFlags);
    }
    if (originalFd_ < 0)
        return;
    struct stat st {};
    if (::fstat(originalFd_, &st) != 0 || !S_ISREG(st.st_mode))
        return;
    originalSize_ = static_cast<std::uint64_t>(st.st_size);
    originalUid_ = st.st_uid;
    originalGid_ = st.st_gid;
    originalMode_ = st.st_mode & 07777;
    ok_ = newFileAt == NewFileAt::FirstWrite || MakeNewFile();
}

bool SafeRewrite::MakeNewFile()
{
    if (!MayWrite(originalUid_, originalMode_, targetPath_))
        return false;
    const std::size_t slash = targetPath_.rfind('/');
    std::string pattern = targetPath_.substr(0, slash + 1) + ".zb-rewrite-XXXXXX";
    newFd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (newFd_ < 0)
        return false;
    newPath_ = std::move(pattern);
    return true;
}

bool SafeRewrite::NewFileReady()
{
    if (!ok_)
        return false;
    if (newFd_ >= 0 || MakeNewFile())
        return true;
    Abandon();
    return false;
}

SafeRewrite::~SafeRewrite()
{
    if (!committed_)
        Abandon();
    if (originalFd_ >= 0)
        ::close(originalFd_);
}

void SafeRewrite::Abandon()
{
    if (newFd_ >= 0) {
        ::close(newFd_);
        newFd_ = -1;
    }
    if (!newPath_.empty()) {
        ::unlink(newPath_.c_str());
        newPath_.clear();
    }
    ok_ = false;
}

bool SafeRewrite::ReadOriginal(std::string& into)
{
    if (!ok_)
        return false;
    // One read asks one byte more than the size seen at opening: a short read ends a regular file,
    // and a file that grew since is read on to its end.
    into.resize(static_cast<std::size_t>(originalSize_) + 1);
    std::size_t got = 0;
    for (;;) {
        const ssize_t n = ::pread(originalFd_, into.data() + got, into.size() - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            into.clear();
            return false;
        }
        got += static_cast<std::size_t>(n);
        if (got < into.size())
            break;
        into.resize(into.size() * 2);
    }
    into.resize(got);
    originalSize_ = got;
    return true;
}

bool SafeRewrite::Append(std::string_view bytes)
{
    if (!NewFileReady())
        return false;
    if (!WriteAll(newFd_, bytes.data(), bytes.size())) {
        Abandon();
        return false;
    }
    newSize_ += bytes.size();
    if (watcher_ && !bytes.empty()) {
        if (pieces_.empty() || pieces_.back().fromOriginal)
            pieces_.emplace_back();
        pieces_.back().bytes.append(bytes);
        pieces_.back().length += bytes.size();
    }
    return true;
}

bool SafeRewrite::AppendFromOriginal(std::uint64_t offset, std::uint64_t length)
{
    if (!NewFileReady())
        return false;
    if (offset >= originalSize_)
        return true;
    std::uint64_t left = std::min(length, originalSize_ - offset);
    newSize_ += left;
    if (watcher_ && left > 0) {
        RewritePiece* last = pieces_.empty() ? nullptr : &pieces_.back();
        if (last && last->fromOriginal && last->originalOffset + last->length == offset)
            last->length += left;
        else
            pieces_.push_back({.fromOriginal = true, .originalOffset = offset, .length = left, .bytes = {}});
    }
    while (left > 0) {
        const ssize_t n = CopyFromOriginal(offset, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            Abandon();  // a short old file or a full disk: the old file stays as it was
            return false;
        }
        offset += static_cast<std::uint64_t>(n);
        left -= static_cast<std::uint64_t>(n);
    }
    return true;
}

// One step of a copy from the old file to the new one's end: in the kernel where the file
// system allows it (one call, no bytes through this process), else through a buffer.
ssize_t SafeRewrite::CopyFromOriginal(std::uint64_t offset, std::uint64_t length)
{
    constexpr std::uint64_t kStep = 1 << 20;
    const std::size_t chunk = static_cast<std::size_t>(std::min(length, kStep));
    if (kernelCopy_) {
        auto from = static_cast<off_t>(offset);
        const ssize_t n = ::copy_file_range(originalFd_, &from, newFd_, nullptr, chunk, 0);
        if (n >= 0 || (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP))
            return n;
        kernelCopy_ = false;
    }
    buffer_.resize(chunk);
    const ssize_t n = ::pread(originalFd_, buffer_.data(), chunk, static_cast<off_t>(offset));
    if (n > 0 && !WriteAll(newFd_, buffer_.data(), static_cast<std::size_t>(n)))
        return 0;
    return n;
}

bool SafeRewrite::Commit()
{
    if (!NewFileReady())
        return false;
    // The owner can only be kept by a privileged process; failing to keep it is not an error.
    [[maybe_unused]] const int ownerKept = ::fchown(newFd_, originalUid_, originalGid_);
    CopyUserXattrs(originalFd_, newFd_);
    if (::fchmod(newFd_, originalMode_) != 0 || ::fsync(newFd_) != 0) {
        Abandon();
        return false;
    }
    const int fd = newFd_;
    newFd_ = -1;
    if (::close(fd) != 0 || ::rename(newPath_.c_str(), targetPath_.c_str()) != 0) {
        Abandon();
        return false;
    }
    newPath_.clear();
    committed_ = true;
    ok_ = false;
    if (watcher_)
        watcher_->Committed({originalFd_, originalSize_, newSize_, pieces_});
    return true;
}
