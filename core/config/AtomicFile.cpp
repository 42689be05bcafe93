#include "core/config/AtomicFile.h"

#include "platform/RegularFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

namespace config {

namespace {

std::atomic<unsigned> gTemporaryCounter{0};

// A symbolic link is replaced through its target, so the link itself survives the rename.
std::string ResolveLink(const std::string& fsPath)
{
    struct stat st {};
    if (lstat(fsPath.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return fsPath;
    std::unique_ptr<char, decltype(&std::free)> resolved(realpath(fsPath.c_str(), nullptr), &std::free);
    return resolved ? std::string(resolved.get()) : fsPath;
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::string FolderOf(const std::string& fsPath)
{
    const std::size_t slash = fsPath.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : fsPath.substr(0, slash);
}

std::string BaseNameOf(const std::string& fsPath)
{
    const std::size_t slash = fsPath.rfind('/');
    return slash == std::string::npos ? fsPath : fsPath.substr(slash + 1);
}

}  // namespace

std::string TemporaryNamePrefix(const std::string& fsPath)
{
    // Keep the temporary name within NAME_MAX even for a long target name.
    const std::string base = BaseNameOf(fsPath);
    const std::string folder = fsPath.substr(0, fsPath.size() - base.size());
    return folder + "." + base.substr(0, 200) + ".tmp-";
}

int WriteFileAtomically(const std::string& fsPath, std::string_view bytes, bool syncData)
{
    const std::string target = ResolveLink(fsPath);
    struct stat old {};
    const bool targetExists = stat(target.c_str(), &old) == 0;

    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = TemporaryNamePrefix(target) + std::to_string(getpid()) + "-" +
                    std::to_string(gTemporaryCounter.fetch_add(1));
        fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return errno;
    }
    if (fd < 0)
        return EEXIST;

    int error = 0;
    if (!WriteAll(fd, bytes))
        error = errno;
    if (!error && targetExists) {
        if (fchmod(fd, old.st_mode & 07777) != 0)
            error = errno;
        if (old.st_uid != geteuid() || old.st_gid != getegid())
            (void)!fchown(fd, old.st_uid, old.st_gid);  // only root may; others keep their own
    }
    if (!error && syncData && fdatasync(fd) != 0)
        error = errno;
    if (close(fd) != 0 && !error)
        error = errno;
    if (!error && rename(temporary.c_str(), target.c_str()) != 0)
        error = errno;
    if (error)
        unlink(temporary.c_str());
    return error;
}

std::optional<std::string> ReadWholeFile(const std::string& fsPath)
{
    // Only a regular file is read: a FIFO or a device named here would block for ever.
    std::string content;
    if (platform::ReadRegularFile(fsPath, content) != 0)
        return std::nullopt;
    return content;
}

void RemoveStaleTemporaries(const std::string& linkOrPath)
{
    const std::string fsPath = ResolveLink(linkOrPath);
    const std::string prefix = BaseNameOf(TemporaryNamePrefix(fsPath));
    const std::string folder = FolderOf(fsPath);
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.starts_with(prefix))
            unlinkat(dirfd(dir), entry->d_name, 0);
    }
    closedir(dir);
}

}  // namespace config
