#include "platform/DirectoryEnumerator.h"

#include "platform/StatxStatus.h"
#include "platform/rewrite/journal/WorkFileJournal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

unsigned char FoldAscii(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

std::optional<EntryStatus> FromStatx(const struct statx& sx)
{
    EntryStatus status;
    status.mode = sx.stx_mode;
    status.isDir = S_ISDIR(sx.stx_mode);
    status.size = status.isDir ? 0 : static_cast<int64_t>(sx.stx_size);
    status.created = (sx.stx_mask & STATX_BTIME) ? sx.stx_btime.tv_sec : sx.stx_ctime.tv_sec;
    status.modified = sx.stx_mtime.tv_sec;
    status.accessed = sx.stx_atime.tv_sec;
    return status;
}

constexpr unsigned int kEntryMask =
    STATX_TYPE | STATX_MODE | STATX_SIZE | STATX_ATIME | STATX_MTIME | STATX_CTIME | STATX_BTIME;

std::optional<EntryStatus> StatAt(int folderHandle, const char* name)
{
    struct statx sx {};
    if (::statx(folderHandle, name, AT_STATX_SYNC_AS_STAT, kEntryMask, &sx) == 0)
        return FromStatx(sx);
    // A broken link: the link itself.
    if (::statx(folderHandle, name, AT_SYMLINK_NOFOLLOW | AT_STATX_SYNC_AS_STAT, kEntryMask, &sx) == 0)
        return FromStatx(sx);
    return std::nullopt;
}

}  // namespace

std::optional<EntryStatus> OpenFileStatusFrom(const struct statx& answer, int fd, struct stat& status)
{
    // A file system that leaves out some of the basic fields: fstat gives them as it can.
    if (!StatusFromStatx(answer, status) && ::fstat(fd, &status) != 0)
        return std::nullopt;
    return FromStatx(answer);
}

bool NameOrderLess(const std::string& a, const std::string& b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const unsigned char x = FoldAscii(static_cast<unsigned char>(a[i]));
        const unsigned char y = FoldAscii(static_cast<unsigned char>(b[i]));
        if (x != y)
            return x < y;
    }
    if (a.size() != b.size())
        return a.size() < b.size();
    return a < b;  // names that differ only in letter case: a stable order all the same
}

DirectoryReader::~DirectoryReader()
{
    Close();
}

bool DirectoryReader::Open(const std::string& folder)
{
    Close();
    if (folder.empty())
        return false;
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return fd_ >= 0;
}

std::vector<DirEntry> DirectoryReader::ReadAll()
{
    std::vector<DirEntry> entries;
    if (fd_ < 0)
        return entries;
    // fdopendir takes over the descriptor it gets; give it a copy so Handle() stays usable.
    const int copy = ::dup(fd_);
    if (copy < 0)
        return entries;
    DIR* dir = ::fdopendir(copy);
    if (!dir) {
        ::close(copy);
        return entries;
    }
    while (const dirent* d = ::readdir(dir)) {
        if (std::strcmp(d->d_name, ".") == 0 || std::strcmp(d->d_name, "..") == 0)
            continue;
        // The program's own working files (copies kept for undo among them) are never the user's
        // items: no list, filter or search meets them.
        if (IsWorkFileName(d->d_name))
            continue;
        DirEntry entry;
        entry.name = d->d_name;
        if (d->d_type == DT_DIR) {
            entry.isDir = true;
        } else if (d->d_type == DT_LNK || d->d_type == DT_UNKNOWN) {
            struct stat st {};
            entry.isLink = d->d_type == DT_LNK;
            if (d->d_type == DT_UNKNOWN && ::fstatat(fd_, d->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0)
                entry.isLink = S_ISLNK(st.st_mode);
            if (::fstatat(fd_, d->d_name, &st, 0) == 0)
                entry.isDir = S_ISDIR(st.st_mode);
        }
        entries.push_back(std::move(entry));
    }
    ::closedir(dir);
    std::sort(entries.begin(), entries.end(),
              [](const DirEntry& a, const DirEntry& b) { return NameOrderLess(a.name, b.name); });
    return entries;
}

void DirectoryReader::Close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

std::optional<EntryStatus> StatEntry(int folderHandle, const std::string& name)
{
    return StatAt(folderHandle, name.c_str());
}

std::optional<EntryStatus> StatPath(const std::string& path)
{
    if (path.empty())
        return std::nullopt;
    return StatAt(AT_FDCWD, path.c_str());
}

}  // namespace platform
