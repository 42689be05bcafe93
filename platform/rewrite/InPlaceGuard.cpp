#include "platform/rewrite/InPlaceGuard.h"

#include "platform/ReadExactly.h"
#include "platform/rewrite/TargetCheck.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace {

// The step hook is told, and the lease, size and name are looked at, once a chunk.
constexpr std::uint64_t kChunk = 1 << 20;
// The bytes a piece replaces are compared right before it is written: without a lease, a write
// of another program that lands between the two is lost, so a piece is small.
constexpr std::uint64_t kPiece = 16 << 10;

int ErrorOr(int fallback)
{
    return errno ? errno : fallback;
}

// Makes the rewrite's reading descriptor share `out`'s opening, so that this process opens the
// file once: a write lease is refused while any other opening exists, this process's own too.
bool ShareOpening(const RewriteTarget& target, int out)
{
    return target.fd >= 0 && ::dup3(out, target.fd, O_CLOEXEC) == target.fd;
}

}  // namespace

InPlaceGuard::InPlaceGuard(const RewriteTarget& target, int out, int oldBytes)
    : InPlaceGuard(target, out, -1, 0, oldBytes)
{
}

InPlaceGuard::InPlaceGuard(const RewriteTarget& target, int out, int newBytes, std::uint64_t newEnd,
                           int oldBytes)
    : target_(target),
      out_(out),
      shared_(ShareOpening(target, out)),
      lease_(out),
      size_(static_cast<std::uint64_t>(target.status.st_size))
{
    newEnd = std::min(newEnd, size_);
    if (newEnd > 0)
        stretches_.push_back({0, newEnd, newBytes});
    if (size_ > newEnd)
        stretches_.push_back({newEnd, size_, oldBytes});
}

InPlaceGuard::~InPlaceGuard()
{
    Release();
}

void InPlaceGuard::Release()
{
    lease_.Release();
    if (!std::exchange(shared_, false))
        return;
    // The same file opened again for reading only, through this process's own descriptor (no
    // name to follow); where that fails the descriptor stays open for writing until it is closed.
    const std::string self = "/proc/self/fd/" + std::to_string(out_);
    const int reading = ::open(self.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (reading < 0)
        return;
    struct stat opened {};
    if (::fstat(reading, &opened) == 0 && SameInode(opened, target_.status))
        ::dup3(reading, target_.fd, O_CLOEXEC);
    ::close(reading);
}

bool InPlaceGuard::UnchangedSinceOpening() const
{
    // The name leads to the opened file, whose status is then what the look at the name shows.
    return TargetUnchanged(target_);
}

bool InPlaceGuard::LooksAsLeft() const
{
    if (lease_.held() && !lease_.KeepsWritersOut())
        return false;
    struct stat now {
    }, named{};
    return ::fstat(out_, &now) == 0 && static_cast<std::uint64_t>(now.st_size) == size_ &&
           ::lstat(target_.path.c_str(), &named) == 0 && SameInode(named, target_.status);
}

bool InPlaceGuard::ReadExpected(std::uint64_t begin, std::uint64_t end, char* into) const
{
    end = std::min(end, size_);
    for (const Stretch& stretch : stretches_) {
        const std::uint64_t from = std::max(begin, stretch.begin);
        const std::uint64_t to = std::min(end, stretch.end);
        if (from < to && !platform::ReadExactly(stretch.fd, from, into + (from - begin), to - from))
            return false;
    }
    return true;
}

bool InPlaceGuard::Holds(std::uint64_t begin, std::uint64_t end, const char* expected)
{
    if (end > size_) {
        // Past what this process left, nothing is there yet (nobody appended).
        struct stat now {};
        if (::fstat(out_, &now) != 0 || static_cast<std::uint64_t>(now.st_size) != size_)
            return false;
    }
    const std::uint64_t compared = std::min(end, size_) - std::min(begin, size_);
    if (compared == 0)
        return true;
    fileBytes_.resize(static_cast<std::size_t>(compared));
    return platform::ReadExactly(out_, begin, fileBytes_.data(), compared) &&
           std::memcmp(fileBytes_.data(), expected, static_cast<std::size_t>(compared)) == 0;
}

void InPlaceGuard::Assign(std::uint64_t begin, std::uint64_t end, int fd)
{
    std::vector<Stretch> now;
    for (const Stretch& stretch : stretches_) {
        if (stretch.begin < begin)
            now.push_back({stretch.begin, std::min(stretch.end, begin), stretch.fd});
        if (stretch.end > end)
            now.push_back({std::max(stretch.begin, end), stretch.end, stretch.fd});
    }
    const auto at = std::find_if(now.begin(), now.end(), [&](const Stretch& s) { return s.begin >= end; });
    now.insert(at, {begin, end, fd});
    stretches_.clear();
    for (const Stretch& stretch : now) {
        if (!stretches_.empty() && stretches_.back().fd == stretch.fd &&
            stretches_.back().end == stretch.begin)
            stretches_.back().end = stretch.end;
        else
            stretches_.push_back(stretch);
    }
    size_ = std::max(size_, end);
}

int InPlaceGuard::Write(int from, std::uint64_t begin, std::uint64_t end,
                        const std::function<void()>& beforeChunk)
{
    std::vector<char> bytes(static_cast<std::size_t>(std::min(kChunk, end - begin)));
    std::vector<char> expected(bytes.size());
    for (std::uint64_t at = begin; at < end;) {
        const std::uint64_t chunk = std::min<std::uint64_t>(bytes.size(), end - at);
        if (!platform::ReadExactly(from, at, bytes.data(), chunk))
            return ErrorOr(EIO);
        if (beforeChunk)
            beforeChunk();
        // Before the first byte the times tell of any write since the opening, wherever it is:
        // the file then keeps its old bytes whole.
        if (!LooksAsLeft() || (!touched_ && !UnchangedSinceOpening()) ||
            !ReadExpected(at, at + chunk, expected.data()))
            return EBUSY;
        for (std::uint64_t piece = 0; piece < chunk;) {
            const std::uint64_t length = std::min(kPiece, chunk - piece);
            if (!Holds(at + piece, at + piece + length, expected.data() + piece))
                return EBUSY;
            const ssize_t n = ::pwrite(out_, bytes.data() + piece, static_cast<std::size_t>(length),
                                       static_cast<off_t>(at + piece));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return ErrorOr(EIO);
            touched_ = true;
            Assign(at + piece, at + piece + static_cast<std::uint64_t>(n), from);
            piece += static_cast<std::uint64_t>(n);
        }
        at += chunk;
    }
    return 0;
}

bool InPlaceGuard::Intact()
{
    if (!LooksAsLeft())
        return false;
    std::vector<char> expected(static_cast<std::size_t>(std::min(kChunk, std::max<std::uint64_t>(size_, 1))));
    for (std::uint64_t at = 0; at < size_;) {
        const std::uint64_t chunk = std::min<std::uint64_t>(expected.size(), size_ - at);
        if (!ReadExpected(at, at + chunk, expected.data()) || !Holds(at, at + chunk, expected.data()))
            return false;
        at += chunk;
    }
    return LooksAsLeft();
}

int InPlaceGuard::Cut(std::uint64_t size)
{
    if (size > size_ || !LooksAsLeft())
        return EBUSY;
    std::vector<char> expected;
    for (std::uint64_t at = size; at < size_;) {
        const std::uint64_t chunk = std::min(kChunk, size_ - at);
        expected.resize(static_cast<std::size_t>(chunk));
        if (!ReadExpected(at, at + chunk, expected.data()) || !Holds(at, at + chunk, expected.data()))
            return EBUSY;
        at += chunk;
    }
    if (::ftruncate(out_, static_cast<off_t>(size)) != 0)
        return ErrorOr(EIO);
    touched_ = touched_ || size != size_;
    std::erase_if(stretches_, [&](const Stretch& s) { return s.begin >= size; });
    if (!stretches_.empty())
        stretches_.back().end = std::min(stretches_.back().end, size);
    size_ = size;
    return 0;
}
