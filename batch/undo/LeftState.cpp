#include "batch/undo/LeftState.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Files up to this size get a digest: one more read of what the run has just written.
constexpr off_t kDigestLimit = 256 * 1024;

// FNV-1a over the file's bytes; nothing when it cannot be read whole.
std::optional<std::uint64_t> DigestOfFile(const std::string& fsPath, off_t size)
{
    const int fd = ::open(fsPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    std::uint64_t hash = 1469598103934665603ull;
    char buffer[16384];
    off_t total = 0;
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ok = false;
        if (n <= 0)
            break;
        total += n;
        for (ssize_t i = 0; i < n; ++i)
            hash = (hash ^ static_cast<unsigned char>(buffer[i])) * 1099511628211ull;
    }
    ::close(fd);
    if (!ok || total != size)
        return std::nullopt;
    return hash;
}

LeftState StateOf(const std::string& fsPath, bool withDigest)
{
    LeftState state;
    state.recorded = true;
    struct stat st {};
    if (::lstat(fsPath.c_str(), &st) != 0)
        return state;
    state.exists = true;
    state.type = st.st_mode & S_IFMT;
    state.device = st.st_dev;
    state.inode = st.st_ino;
    state.size = static_cast<std::uint64_t>(st.st_size);
    state.modifiedSeconds = st.st_mtim.tv_sec;
    state.modifiedNanoseconds = st.st_mtim.tv_nsec;
    if (withDigest && S_ISREG(st.st_mode) && st.st_size <= kDigestLimit)
        state.digest = DigestOfFile(fsPath, st.st_size);
    return state;
}

}  // namespace

LeftState RecordLeftState(const std::string& fsPath)
{
    return StateOf(fsPath, true);
}

Text LeftStateChange(const std::string& fsPath, const LeftState& left)
{
    if (!left.recorded)
        return {};
    const LeftState now = StateOf(fsPath, left.digest.has_value());
    if (!now.exists)
        return left.exists ? "文件不存在"_t : Text();
    // A regular file is compared by its bytes and times, not its inode: a later run's undo gives
    // back what this run left as a new file with the same bytes and times, and that must not
    // block this run's undo.
    const bool sameItem = now.type == S_IFREG || now.inode == left.inode;
    const bool same = left.exists && now.type == left.type && now.device == left.device && sameItem &&
                      now.size == left.size && now.modifiedSeconds == left.modifiedSeconds &&
                      now.modifiedNanoseconds == left.modifiedNanoseconds && now.digest == left.digest;
    return same ? Text() : "文件已被改动"_t;
}

std::optional<platform::ExactFileTimes> ReadTimesBefore(const std::string& fsPath)
{
    struct stat st {};
    if (::stat(fsPath.c_str(), &st) != 0)
        return std::nullopt;
    platform::ExactFileTimes times;
    times.modified = st.st_mtim;
    times.accessed = st.st_atim;
    return times;
}
