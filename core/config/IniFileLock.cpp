#include "core/config/IniFileLock.h"

#include "platform/FsPath.h"
#include "platform/XdgFolders.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace config {

namespace {

namespace fs = std::filesystem;

constexpr const char* kLockFolderName = "zelkbrenvik";

// $XDG_RUNTIME_DIR/zelkbrenvik, or the cache folder when there is no runtime folder of the user's;
// empty without either (no home): then no lock file is made anywhere.
std::string LockFolder()
{
    if (const std::string runtime = platform::UserRuntimeFolder(); !runtime.empty())
        return JoinFsPath(runtime, kLockFolderName);
    const std::string cache = platform::XdgBaseFolder(platform::XdgKind::kCache);
    return cache.empty() ? cache : JoinFsPath(cache, kLockFolderName);
}

// The ini's path with links resolved; for a missing ini, its folder's real path and its name.
std::string RealIniPath(const std::string& iniFsPath)
{
    std::error_code error;
    const fs::path given(iniFsPath);
    fs::path real = fs::canonical(given, error);
    if (error) {
        const fs::path folder =
            fs::canonical(given.parent_path().empty() ? fs::path(".") : given.parent_path(), error);
        real = error ? fs::absolute(given, error) : folder / given.filename();
    }
    return real.string();
}

std::uint64_t Fnv1a(const std::string& bytes)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

bool SameFile(int fd, const std::string& path)
{
    struct stat opened {};
    struct stat named {};
    return fstat(fd, &opened) == 0 && stat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

}  // namespace

IniFileLock::~IniFileLock()
{
    Unlock();
}

std::string IniFileLock::LockPathOf(const std::string& iniFsPath)
{
    const std::string real = RealIniPath(iniFsPath);
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(Fnv1a(real)));
    const std::string folder = LockFolder();
    if (folder.empty())
        return std::string();
    const std::string name = fs::path(real).filename().string().substr(0, 100);
    return JoinFsPath(folder, name + "-" + hash + ".lock");
}

IniFileLock::Result IniFileLock::TryLock(const std::string& iniFsPath)
{
    Unlock();
    // An ini without a path, or no folder for the lock: nothing can be held.
    const std::string lockPath = iniFsPath.empty() ? std::string() : LockPathOf(iniFsPath);
    if (lockPath.empty())
        return Result::kFailed;
    std::error_code error;
    fs::create_directories(fs::path(lockPath).parent_path(), error);
    fs::permissions(fs::path(lockPath).parent_path(), fs::perms::owner_all, error);
    // A holder removes the file when it lets go; a file opened just before that is stale, so the
    // lock counts only when the locked file is still the one under the name.
    for (int attempt = 0; attempt < 10; ++attempt) {
        const int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0)
            return Result::kFailed;
        int status;
        do
            status = flock(fd, LOCK_EX | LOCK_NB);
        while (status != 0 && errno == EINTR);
        if (status != 0) {
            const bool heldByOther = errno == EWOULDBLOCK;
            close(fd);
            return heldByOther ? Result::kHeldByOther : Result::kFailed;
        }
        if (SameFile(fd, lockPath)) {
            fd_ = fd;
            lockPath_ = lockPath;
            return Result::kAcquired;
        }
        close(fd);
    }
    return Result::kFailed;
}

bool IniFileLock::IsHeldByOther(const std::string& iniFsPath)
{
    const std::string lockPath = LockPathOf(iniFsPath);
    const int fd = lockPath.empty() ? -1 : open(lockPath.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;  // no lock file: nobody has locked this ini
    const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(fd);
    return held;
}

void IniFileLock::Unlock()
{
    if (fd_ >= 0) {
        // Removed while still locked, so no other instance can take a lock on a file that is gone.
        unlink(lockPath_.c_str());
        close(fd_);  // closing the only descriptor of the open file releases the lock
        fd_ = -1;
        lockPath_.clear();
    }
}

}  // namespace config
