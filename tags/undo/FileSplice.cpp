#include "tags/undo/FileSplice.h"

#include "platform/ReadExactly.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <string_view>

namespace {

constexpr std::size_t kChunk = 65536;

int OpenForReading(const std::string& fsPath)
{
    return ::open(fsPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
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
        if (!platform::ReadExactly(fd, offset, buffer, n))
            return false;
        hash = FnvUpdate(hash, std::string_view(buffer, n));
        offset += n;
        length -= n;
    }
    digest = hash;
    return true;
}

// The splice between the changed stretches of the two files, which sit at `base` in both and are
// followed by the same bytes up to the new file's end; false when the stretches are equal.
bool SpliceOfStretches(std::string_view before, std::string_view after, std::uint64_t base,
                       std::uint64_t sizeAfter, FileSplice& splice)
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
    splice.offset = base + head;
    splice.oldBytes = before.substr(head, before.size() - head - tail);
    splice.newLength = after.size() - head - tail;
    splice.sizeAfter = sizeAfter;
    splice.newDigest = FnvUpdate(kFnvStart, after.substr(head, splice.newLength));
    return true;
}

// The lengths of the stretches a rewrite copied unchanged to the same place: from the start, and
// up to the end of both files. Copies elsewhere count as changed bytes.
void UnchangedEnds(const RewriteShape& shape, std::size_t& first, std::size_t& last, std::uint64_t& head,
                   std::uint64_t& tail)
{
    const auto& pieces = shape.pieces;
    first = 0;
    head = 0;
    while (first < pieces.size() && pieces[first].fromOriginal && pieces[first].originalOffset == head) {
        head += pieces[first].length;
        ++first;
    }
    last = pieces.size();
    tail = 0;
    while (last > first && pieces[last - 1].fromOriginal &&
           pieces[last - 1].originalOffset + pieces[last - 1].length + tail == shape.originalSize) {
        tail += pieces[last - 1].length;
        --last;
    }
    // A writer that copied one stretch twice: compare everything.
    if (head + tail > std::min(shape.originalSize, shape.newSize)) {
        first = 0;
        last = pieces.size();
        head = 0;
        tail = 0;
    }
}

}  // namespace

void SpliceWatch::Failed(int error, RewriteProblem problem)
{
    if (failedError_ == 0 && failedProblem_ == RewriteProblem::None) {
        failedError_ = error;
        failedProblem_ = problem;
    }
}

void SpliceWatch::Committed(const RewriteShape& shape)
{
    std::size_t first = 0, last = 0;
    std::uint64_t head = 0, tail = 0;
    UnchangedEnds(shape, first, last, head, tail);
    std::string before(static_cast<std::size_t>(shape.originalSize - head - tail), '\0');
    std::string after;
    after.reserve(static_cast<std::size_t>(shape.newSize - head - tail));
    bool read = platform::ReadExactly(shape.originalFd, head, before.data(), before.size());
    for (std::size_t i = first; read && i < last; ++i) {
        const RewritePiece& piece = shape.pieces[i];
        if (!piece.fromOriginal) {
            after += piece.bytes;
            continue;
        }
        const std::size_t at = after.size();
        after.resize(at + static_cast<std::size_t>(piece.length));
        read = platform::ReadExactly(shape.originalFd, piece.originalOffset, after.data() + at,
                                     after.size() - at);
    }
    FileSplice splice;
    // An old file that cannot be read again leaves nothing to give back.
    if (read && SpliceOfStretches(before, after, head, shape.newSize, splice))
        splices_.push_back(std::move(splice));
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
