#include "platform/rewrite/SafeRewrite.h"

#include "platform/HugePages.h"
#include "platform/ProcessIdentity.h"
#include "platform/rewrite/RewriteBatch.h"
#include "platform/rewrite/RewritePlacement.h"
#include "platform/rewrite/journal/WorkFileJournal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <utility>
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

// Whether this process may write the file, as a write in place would be allowed. The owner's
// own write bit is its answer (a read-only mount or an immutable file fails later, at the new
// file or the rename); anyone else needs the kernel's verdict, which walks the path again.
bool MayWrite(unsigned uid, unsigned mode, const std::string& path)
{
    if ((mode & 0222) == 0) {
        errno = EACCES;
        return false;
    }
    if (uid == platform::OwnUser() && (mode & 0200) != 0)
        return true;
    return ::access(path.c_str(), W_OK) == 0;
}

thread_local RewriteWatcher* tWatcher = nullptr;

// A relative name (a bare "a.mp3" too) is taken from the current folder: the new file goes into
// that folder, and the work-file journal names it in a form that still holds after a restart.
std::string AbsoluteFsPath(const std::string& path)
{
    if (path.starts_with('/'))
        return path;
    char cwd[PATH_MAX];
    if (!::getcwd(cwd, sizeof cwd))
        return path;
    return std::string(cwd) + "/" + path;
}

}  // namespace

ScopedRewriteWatch::ScopedRewriteWatch(RewriteWatcher& watcher) : previous_(tWatcher)
{
    tWatcher = &watcher;
}

ScopedRewriteWatch::~ScopedRewriteWatch()
{
    tWatcher = previous_;
}

SafeRewrite::SafeRewrite(const std::string& fsPath, NewFileAt newFileAt)
    : watcher_(tWatcher),
      together_(CurrentRewriteTogether()),
      batch_(together_ ? nullptr : CurrentRewriteBatch())
{
    if (!Open(fsPath))
        return;
    // A file a queued rewrite of this thread's batch is to replace: that one goes in place first,
    // and this one starts from what it left.
    if (batch_ && batch_->Holds(target_.status)) {
        batch_->Place();
        ::close(target_.fd);
        target_ = {};
        aheadRead_ = false;
        if (!Open(fsPath))
            return;
    }
    // Inside a RewriteTogether that has staged this file already, the rewrite goes on from there.
    const struct stat& st = target_.status;
    originalFd_ = target_.fd;
    originalSize_ = static_cast<std::uint64_t>(st.st_size);
    if (together_) {
        std::uint64_t stagedSize = 0;
        if (const int staged = together_->StagedFor(st, stagedSize); staged >= 0) {
            originalFd_ = ::dup(staged);
            originalSize_ = stagedSize;
            if (originalFd_ < 0) {
                Fail(errno);
                return;
            }
        }
    }
    ok_ = newFileAt == NewFileAt::FirstWrite || MakeNewFile();
}

bool SafeRewrite::Open(const std::string& fsPath)
{
    // Only a link as the last part needs resolving: the new file must go beside its target. A
    // linked folder on the way leads the new file to the same place as the old one. O_NONBLOCK:
    // a FIFO must not hold the open up; only a regular file goes on.
    constexpr int kFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    if (batch_ && batch_->TakeOpening(fsPath, target_, aheadBytes_, aheadRead_)) {
        target_.path = AbsoluteFsPath(fsPath);
        return true;
    }
    target_.fd = ::open(fsPath.c_str(), kFlags | O_NOFOLLOW);
    if (target_.fd >= 0) {
        target_.path = AbsoluteFsPath(fsPath);
    } else if (errno == ELOOP) {
        char resolved[PATH_MAX];
        if (!::realpath(fsPath.c_str(), resolved))
            return Fail(errno);
        target_.path = resolved;
        target_.fd = ::open(target_.path.c_str(), kFlags);
    }
    if (target_.fd < 0)
        return Fail(errno);
    struct stat& st = target_.status;
    if (::fstat(target_.fd, &st) != 0)
        return Fail(errno);
    if (!S_ISREG(st.st_mode))
        return Fail(S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    return true;
}

bool SafeRewrite::MakeNewFile()
{
    if (!MayWrite(target_.status.st_uid, target_.status.st_mode & 07777, target_.path))
        return Fail(errno);
    const std::size_t slash = target_.path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".")
                               : slash == 0               ? std::string("/")
                                                          : target_.path.substr(0, slash);
    // Made with the file's own permissions where the creation mask leaves them whole (no special
    // bits): the new content is for the same readers, and the commit needs no chmod.
    const mode_t permissions = target_.status.st_mode & 07777;
    const std::optional<mode_t> mask = platform::CreationMask();
    newFileHasMode_ = (permissions & 07000) == 0 && mask && (permissions & *mask) == 0;
    if (const int error = platform::NoteWorkFolder(folder))
        return Fail(error, RewriteProblem::JournalNotWritten);
    newFd_ = platform::CreateWorkFile(folder, platform::WorkFileKind::Rewrite, newPath_,
                                      newFileHasMode_ ? permissions : 0600);
    if (newFd_ < 0) {
        newPath_.clear();
        return Fail(errno);
    }
    return true;
}

bool SafeRewrite::Fail(int error, RewriteProblem problem)
{
    if (!error_) {
        error_ = error ? error : EIO;
        problem_ = problem;
        if (watcher_)
            watcher_->Failed(error_, problem_);
    }
    errno = error_;
    ok_ = false;
    return false;
}

bool SafeRewrite::NewFileReady()
{
    if (!ok_) {
        errno = error_ ? error_ : EIO;
        return false;
    }
    if (newFd_ >= 0 || MakeNewFile())
        return true;
    Abandon();
    return false;
}

SafeRewrite::~SafeRewrite()
{
    if (queued_)
        batch_->Withdraw(*this);
    if (!committed_)
        Abandon();
    if (originalFd_ >= 0 && originalFd_ != target_.fd)
        ::close(originalFd_);
    if (target_.fd >= 0)
        ::close(target_.fd);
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

void SafeRewrite::PlaceWithTimes(const timespec& accessed, const timespec& modified)
{
    withTimes_ = true;
    times_[0] = accessed;
    times_[1] = modified;
}

bool SafeRewrite::ReadOriginal(std::string& into)
{
    if (!ok_) {
        errno = error_ ? error_ : EIO;
        return false;
    }
    // Read ahead with the opening, where exactly the size seen then came: the whole file.
    if (std::exchange(aheadRead_, false) && originalFd_ == target_.fd &&
        aheadBytes_.size() == static_cast<std::size_t>(target_.status.st_size)) {
        into.swap(aheadBytes_);
        originalSize_ = into.size();
        return true;
    }
    // One read asks one byte more than the size seen at opening: a short read ends a regular file,
    // and a file that grew since is read on to its end. A large file's room on huge pages.
    if (originalSize_ >= 2 * platform::kHugePage && into.capacity() <= originalSize_) {
        into.clear();
        into.reserve(static_cast<std::size_t>(originalSize_) + 1);
        platform::AdviseHugePages(into.data(), into.capacity());
    }
    into.resize(static_cast<std::size_t>(originalSize_) + 1);
    std::size_t got = 0;
    for (;;) {
        const ssize_t n = ::pread(originalFd_, into.data() + got, into.size() - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            into.clear();
            return Fail(errno);
        }
        got += static_cast<std::size_t>(n);
        if (got < into.size())
            break;
        into.resize(into.size() * 2);
    }
    into.resize(got);
    originalSize_ = got;
    // The status read at the opening stays the one the commit compares with: a change made
    // after it, even one made before this read, then refuses the commit (nothing of another
    // program's is written over).
    return true;
}

bool SafeRewrite::Append(std::string_view bytes)
{
    if (!NewFileReady())
        return false;
    if (!WriteAll(newFd_, bytes.data(), bytes.size())) {
        const int error = errno;
        Abandon();
        return Fail(error);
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
            const int error = n < 0 ? errno : EIO;
            Abandon();  // a short old file or a full disk: the old file stays as it was
            return Fail(error);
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
        return -1;
    return n;
}

bool SafeRewrite::Commit()
{
    if (!NewFileReady())
        return false;
    ok_ = false;
    if (together_ && together_->Stage(*this)) {
        committed_ = true;
        ReachRewriteStep(RewriteStep::Staged);
        return true;
    }
    PlacementRequest request{.target = target_,
                             .newFd = std::exchange(newFd_, -1),
                             .newPath = std::exchange(newPath_, {}),
                             .newSize = newSize_,
                             .keepOriginal = keepOriginal_,
                             .newFileHasMode = newFileHasMode_,
                             .wantOldBytesFd = watcher_ != nullptr,
                             .wantPlaced = askPlaced_,
                             .times = withTimes_ ? times_ : nullptr};
    // A file with one name, in a batch: it goes in place with the batch's others (a watcher is told
    // at once, so a rewrite it watches never waits).
    if (batch_ && !watcher_ && target_.status.st_nlink == 1) {
        queued_ = batch_->Queue(*this, std::move(request));
        return queued_ || committed_;
    }
    PlacementResult placement = PlaceRewrite(std::move(request));
    if (batch_)
        batch_->DropOpeningsOf(target_.status);
    return Settle(placement);
}

bool SafeRewrite::Settle(PlacementResult& placement)
{
    queued_ = false;
    if (askPlaced_) {
        placed_ = placement.placed;
        placedEntry_ = placement.placedEntry;
        placedUserXattrs_ = placement.userXattrsCopied;
    }
    timesGiven_ = placement.timesSet;
    visibleOldBytes_ = std::move(placement.visibleOldBytes);
    const int oldBytesFd = placement.oldBytesFd;
    if (placement.error)
        return Fail(placement.error, placement.problem);
    keptPath_ = std::move(placement.keptPath);
    committed_ = true;
    if (watcher_)
        watcher_->Committed({oldBytesFd >= 0 ? oldBytesFd : originalFd_, originalSize_, newSize_, pieces_});
    if (oldBytesFd >= 0)
        ::close(oldBytesFd);
    return true;
}
