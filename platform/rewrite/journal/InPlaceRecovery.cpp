#include "platform/rewrite/journal/InPlaceRecovery.h"

#include "platform/FileOps.h"
#include "platform/FsPath.h"
#include "platform/ReadExactly.h"
#include "platform/rewrite/InPlaceGuard.h"
#include "platform/rewrite/RewritePlacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

namespace platform {

namespace {

constexpr std::size_t kStep = 1 << 20;

// Writes the kept bytes over the target's own (its inode, links and owner stay), then gives it its
// old times; 0 or the errno. The file holds `newer`'s bytes up to `newEnd` and the old ones after,
// as the stopped write left it: a chunk is written only where it still does, and with a write lease
// where one can be had (another program's opening then waits until the old bytes are back), so a
// write another program makes meanwhile is never written over (EBUSY).
int PutBytesBack(const std::string& targetPath, const struct stat& opened, int kept, int target, int newer,
                 std::uint64_t newEnd)
{
    struct stat keptStat {};
    if (::fstat(kept, &keptStat) != 0)
        return errno;
    const RewriteTarget file{targetPath, -1, opened};
    InPlaceGuard guard(file, target, newer, newEnd, kept);
    const auto oldSize = static_cast<std::uint64_t>(keptStat.st_size);
    int error = guard.Write(kept, 0, oldSize, [] { ReachRewriteStep(RewriteStep::RestoreChunk); });
    if (!error && static_cast<std::uint64_t>(opened.st_size) > oldSize)
        error = guard.Cut(oldSize);
    if (!error && !guard.Intact())
        error = EBUSY;
    if (error)
        return error;
    const struct timespec times[2] = {keptStat.st_atim, keptStat.st_mtim};
    ::futimens(target, times);
    return ::fsync(target) == 0 ? 0 : errno;
}

// "name（改写前）.ext" beside the file, or with a number where that name is taken.
std::string VisibleName(const std::string& file, int number)
{
    const auto [folder, name] = SplitFsPath(file);
    const std::size_t dot = name.rfind('.');
    const bool hasExtension = dot != std::string::npos && dot > 0;
    const std::string stem = hasExtension ? name.substr(0, dot) : name;
    const std::string extension = hasExtension ? name.substr(dot) : std::string();
    const std::string mark = number <= 1 ? "（改写前）" : "（改写前 " + std::to_string(number) + "）";
    return JoinFsPath(folder, stem + mark + extension);
}

}  // namespace

std::string MakeOldBytesVisible(const std::string& kept, const std::string& file)
{
    for (int number = 1; number < 1000; ++number) {
        const std::string visible = VisibleName(file, number);
        const int error = RenameNoReplace(kept, visible);
        if (error == 0)
            return visible;
        if (error != EEXIST)
            break;
    }
    return kept;  // no visible name could be had: it stays where it is, and is named
}

std::optional<std::uint64_t> NewBytesEnd(int target, int older, int newer)
{
    struct stat t {
    }, o{}, n{};
    if (::fstat(target, &t) != 0 || ::fstat(older, &o) != 0 || ::fstat(newer, &n) != 0)
        return std::nullopt;
    const auto targetSize = static_cast<std::uint64_t>(t.st_size);
    const auto olderSize = static_cast<std::uint64_t>(o.st_size);
    const auto newerSize = static_cast<std::uint64_t>(n.st_size);
    // prefix: how far the target starts as the new bytes do; fromOld: from where on it ends as the
    // old bytes do (compared at the same places, as a write in place leaves them).
    std::uint64_t prefix = 0;
    bool prefixEnded = false;
    std::uint64_t fromOld = 0;
    std::vector<char> a(kStep), b(kStep), c(kStep);
    for (std::uint64_t at = 0; at < targetSize;) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(kStep, targetSize - at));
        const std::size_t got = ReadUpTo(target, at, a.data(), want);
        if (got == 0)
            return std::nullopt;
        const std::size_t inOld = ReadUpTo(older, at, b.data(), got);
        const std::size_t inNew = prefixEnded ? 0 : ReadUpTo(newer, at, c.data(), got);
        for (std::size_t i = 0; i < got; ++i) {
            if (!prefixEnded && (i >= inNew || a[i] != c[i]))
                prefixEnded = true;
            if (!prefixEnded)
                prefix = at + i + 1;
            if (i >= inOld || a[i] != b[i])
                fromOld = at + i + 1;
        }
        at += got;
    }
    if (targetSize == olderSize && fromOld <= prefix)
        return prefix;  // the new bytes over a beginning, the old ones after them (no new byte: all old)
    // The new bytes whole, whatever the sizes (cut to their size already where they are fewer), or
    // a beginning of them that reached past the old end (not yet cut).
    if (prefix == targetSize &&
        (targetSize == newerSize || (targetSize > olderSize && targetSize <= newerSize)))
        return prefix;
    return std::nullopt;
}

InPlaceResult FinishInPlace(const std::string& keptPath, const std::string& targetPath,
                            const std::string& newPath, const NotedTarget* noted)
{
    InPlaceResult result;
    if (!noted)
        return result;  // killed before its first byte went into the target
    constexpr int kOpen = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    const int kept = ::open(keptPath.c_str(), O_RDONLY | kOpen);
    struct stat keptStat {
    }, targetStat{};
    if (kept < 0 || ::fstat(kept, &keptStat) != 0 || !S_ISREG(keptStat.st_mode) ||
        keptStat.st_uid != ::geteuid()) {
        if (kept >= 0)
            ::close(kept);
        return result;
    }
    int target = ::open(targetPath.c_str(), O_RDWR | kOpen);
    if (target < 0 && errno == ENOENT) {
        ::close(kept);
        return result;  // the user removed the file since
    }
    if (target < 0)
        target = ::open(targetPath.c_str(), O_RDONLY | kOpen);  // told apart even where not writable
    const int newer = newPath.empty() ? -1 : ::open(newPath.c_str(), O_RDONLY | kOpen);
    struct stat newStat {};
    const bool newOwn = newer >= 0 && ::fstat(newer, &newStat) == 0 && S_ISREG(newStat.st_mode) &&
                        newStat.st_uid == ::geteuid();
    if (target < 0 || ::fstat(target, &targetStat) != 0 || !S_ISREG(targetStat.st_mode)) {
        result.outcome = InPlaceOutcome::NotRestored;
        result.error = target < 0 ? errno : EINVAL;
    } else if (targetStat.st_dev != noted->dev || targetStat.st_ino != noted->ino) {
        result.outcome = InPlaceOutcome::ChangedByOther;  // another file took its name
    } else if (!newOwn) {
        result.outcome = InPlaceOutcome::NotRestored;  // without the new bytes nothing can be told
    } else if (const std::optional<std::uint64_t> newEnd = NewBytesEnd(target, kept, newer); !newEnd) {
        result.outcome = InPlaceOutcome::ChangedByOther;
    } else {
        const int put = (::fcntl(target, F_GETFL) & O_ACCMODE) == O_RDWR
                            ? PutBytesBack(targetPath, targetStat, kept, target, newer, *newEnd)
                            : EACCES;
        result.outcome = put == 0 ? InPlaceOutcome::Restored : InPlaceOutcome::NotRestored;
        result.error = put;
    }
    for (const int fd : {kept, target, newer})
        if (fd >= 0)
            ::close(fd);
    if (result.outcome == InPlaceOutcome::ChangedByOther || result.outcome == InPlaceOutcome::NotRestored)
        result.visible = MakeOldBytesVisible(keptPath, targetPath);
    return result;
}

}  // namespace platform
