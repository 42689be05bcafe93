#include "tags/undo/FileSplice.h"

#include "core/files/SafeRewrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

namespace {

constexpr std::size_t kChunk = 65536;

int OpenForReading(const std::string& fsPath)
{
    return ::open(fsPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
}

// Exactly `length` bytes from `offset`; false when the file gives fewer.
bool ReadExactly(int fd, std::uint64_t offset, char* out, std::size_t length)
{
    std::size_t got = 0;
    while (got < length) {
        const ssize_t n = ::pread(fd, out + got, length - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

bool RegularFileOf(int fd, struct stat& st)
{
    return fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

// FNV-1a: enough to tell a file changed since from the one we wrote.
constexpr std::uint64_t kFnvStart = 14695981039346656037ull;

std::uint64_t FnvUpdate(std::uint64_t hash, std::string_view bytes)
{
    for (const char c : bytes)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
}

bool DigestOf(int fd, std::uint64_t offset, std::uint64_t length, std::uint64_t& digest)
{
    std::uint64_t hash = kFnvStart;
    char buffer[kChunk];
    while (length > 0) {
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(length, kChunk));
        if (!ReadExactly(fd, offset, buffer, n))
            return false;
        hash = FnvUpdate(hash, std::string_view(buffer, n));
        offset += n;
        length -= n;
    }
    digest = hash;
    return true;
}

// How many bytes the two files share at their starts (fromEnd false) or at their ends, counted up
// to `limit`.
bool SharedLength(int a, std::uint64_t sizeA, int b, std::uint64_t sizeB, std::uint64_t limit, bool fromEnd,
                  std::uint64_t& shared)
{
    char bufferA[kChunk];
    char bufferB[kChunk];
    shared = 0;
    while (shared < limit) {
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(limit - shared, kChunk));
        const std::uint64_t offsetA = fromEnd ? sizeA - shared - n : shared;
        const std::uint64_t offsetB = fromEnd ? sizeB - shared - n : shared;
        if (!ReadExactly(a, offsetA, bufferA, n) || !ReadExactly(b, offsetB, bufferB, n))
            return false;
        if (std::memcmp(bufferA, bufferB, n) == 0) {
            shared += n;
            continue;
        }
        std::size_t same = 0;
        if (fromEnd)
            while (same < n && bufferA[n - 1 - same] == bufferB[n - 1 - same])
                ++same;
        else
            while (same < n && bufferA[same] == bufferB[same])
                ++same;
        shared += same;
        break;
    }
    return true;
}

// Files up to this size are compared in memory, read once each: a tag writer's usual file.
constexpr std::uint64_t kWholeCompare = 1 << 20;

// The splice between two files' whole bytes; false when they are equal.
bool SpliceOfBytes(std::string_view before, std::string_view after, FileSplice& splice)
{
    if (before == after)
        return false;
    const std::size_t shorter = std::min(before.size(), after.size());
    std::size_t head = 0;
    while (head < shorter && before[head] == after[head])
        ++head;
    std::size_t tail = 0;
    while (tail < shorter - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    splice.offset = head;
    splice.oldBytes = before.substr(head, before.size() - head - tail);
    splice.newLength = after.size() - head - tail;
    splice.sizeAfter = after.size();
    splice.newDigest = FnvUpdate(kFnvStart, after.substr(head, splice.newLength));
    return true;
}

// The splice between two files read whole; false when they are equal or a read fails.
bool SpliceOfSmallFiles(int oldFd, std::uint64_t oldSize, int newFd, std::uint64_t newSize,
                        FileSplice& splice)
{
    std::string before(static_cast<std::size_t>(oldSize), '\0');
    std::string after(static_cast<std::size_t>(newSize), '\0');
    return ReadExactly(oldFd, 0, before.data(), before.size()) &&
           ReadExactly(newFd, 0, after.data(), after.size()) && SpliceOfBytes(before, after, splice);
}

// A file's bytes when one read of kChunk bytes takes them all: a short read ends a regular file,
// which spares asking for its size. Nothing for a longer file or one that cannot be read.
std::optional<std::string_view> ReadShortFile(int fd, char* buffer)
{
    ssize_t n = -1;
    do
        n = ::pread(fd, buffer, kChunk, 0);
    while (n < 0 && errno == EINTR);
    if (n < 0 || static_cast<std::size_t>(n) == kChunk)
        return std::nullopt;
    return std::string_view(buffer, static_cast<std::size_t>(n));
}

// The same for larger files, compared a chunk at a time from both ends.
bool SpliceOfLargeFiles(int oldFd, std::uint64_t oldSize, int newFd, std::uint64_t newSize,
                        FileSplice& splice)
{
    const std::uint64_t shorter = std::min(oldSize, newSize);
    std::uint64_t head = 0;
    std::uint64_t tail = 0;
    if (!SharedLength(oldFd, oldSize, newFd, newSize, shorter, false, head) ||
        !SharedLength(oldFd, oldSize, newFd, newSize, shorter - head, true, tail) ||
        (oldSize == newSize && head == oldSize))
        return false;
    splice.offset = head;
    splice.oldBytes.assign(static_cast<std::size_t>(oldSize - head - tail), '\0');
    splice.newLength = newSize - head - tail;
    splice.sizeAfter = newSize;
    return ReadExactly(oldFd, head, splice.oldBytes.data(), splice.oldBytes.size()) &&
           DigestOf(newFd, head, splice.newLength, splice.newDigest);
}

}  // namespace

SpliceRecorder::SpliceRecorder(const std::string& fsPath) : fsPath_(fsPath), oldFd_(OpenForReading(fsPath)) {}

SpliceRecorder::~SpliceRecorder()
{
    if (oldFd_ >= 0)
        ::close(oldFd_);
}

bool SpliceRecorder::Changed(FileSplice& splice) const
{
    if (oldFd_ < 0)
        return false;
    const int newFd = OpenForReading(fsPath_);
    if (newFd < 0)
        return false;
    const auto buffers = std::make_unique_for_overwrite<char[]>(2 * kChunk);
    const auto before = ReadShortFile(oldFd_, buffers.get());
    const auto after = before ? ReadShortFile(newFd, buffers.get() + kChunk) : std::nullopt;
    bool changed = false;
    if (before && after) {
        changed = SpliceOfBytes(*before, *after, splice);
    } else {
        struct stat oldSt {};
        struct stat newSt {};
        // Every rewrite puts a new file in the old one's place: the same file is an unchanged one.
        if (RegularFileOf(oldFd_, oldSt) && RegularFileOf(newFd, newSt) &&
            (newSt.st_ino != oldSt.st_ino || newSt.st_dev != oldSt.st_dev)) {
            const auto oldSize = static_cast<std::uint64_t>(oldSt.st_size);
            const auto newSize = static_cast<std::uint64_t>(newSt.st_size);
            changed = oldSize <= kWholeCompare && newSize <= kWholeCompare
                          ? SpliceOfSmallFiles(oldFd_, oldSize, newFd, newSize, splice)
                          : SpliceOfLargeFiles(oldFd_, oldSize, newFd, newSize, splice);
        }
    }
    ::close(newFd);
    return changed;
}

bool ReverseSplices(const std::string& fsPath, const std::vector<FileSplice>& splices)
{
    for (auto it = splices.rbegin(); it != splices.rend(); ++it) {
        const FileSplice& splice = *it;
        {
            const int fd = OpenForReading(fsPath);
            struct stat st {};
            std::uint64_t digest = 0;
            const bool asLeft =
                RegularFileOf(fd, st) && static_cast<std::uint64_t>(st.st_size) == splice.sizeAfter &&
                splice.offset + splice.newLength <= splice.sizeAfter &&
                DigestOf(fd, splice.offset, splice.newLength, digest) && digest == splice.newDigest;
            if (fd >= 0)
                ::close(fd);
            if (!asLeft)
                return false;
        }
        SafeRewrite rewrite(fsPath);
        const std::uint64_t after = splice.offset + splice.newLength;
        if (!(rewrite.ok() && rewrite.AppendFromOriginal(0, splice.offset) &&
              rewrite.Append(splice.oldBytes) &&
              rewrite.AppendFromOriginal(after, splice.sizeAfter - after) && rewrite.Commit()))
            return false;
    }
    return true;
}
