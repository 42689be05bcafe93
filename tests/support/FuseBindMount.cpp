#include "support/FuseBindMount.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace {

constexpr const char* kBindfs = "/usr/bin/bindfs";

// Runs bindfs to its end: it mounts, leaves its daemon serving the mount, and tells by its status
// whether the mount stands.
bool RunBindfs(const std::filesystem::path& source, const std::filesystem::path& mountPoint)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The daemon outlives the call: it must hold none of the test's output.
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", O_RDWR, 0);
    std::string sourceText = source.string(), mountText = mountPoint.string();
    char* argv[] = {const_cast<char*>(kBindfs), sourceText.data(), mountText.data(), nullptr};
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, kBindfs, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return false;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Whether renameat2 refuses RENAME_NOREPLACE in `folder` as such a file system does.
bool RefusesNoReplace(const std::filesystem::path& folder)
{
    const std::filesystem::path probe = folder / ".noreplace-probe";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    const std::filesystem::path moved = folder / ".noreplace-probe-moved";
    const bool refused =
        ::renameat2(AT_FDCWD, probe.c_str(), AT_FDCWD, moved.c_str(), RENAME_NOREPLACE) != 0 &&
        errno == EINVAL;
    ::unlink(probe.c_str());
    ::unlink(moved.c_str());
    return refused;
}

}  // namespace

FuseBindMount::FuseBindMount(const std::filesystem::path& source, const std::filesystem::path& mountPoint)
    : mountPoint_(mountPoint)
{
    std::filesystem::create_directories(mountPoint);
    if (::geteuid() != 0) {
        whyNot_ = "mounting a FUSE file system here needs root";
        return;
    }
    if (::access("/dev/fuse", R_OK | W_OK) != 0) {
        whyNot_ = std::string("/dev/fuse cannot be opened: ") + std::strerror(errno);
        return;
    }
    if (::access(kBindfs, X_OK) != 0) {
        whyNot_ = "bindfs is not installed (Debian packages bindfs and fuse3)";
        return;
    }
    if (!RunBindfs(source, mountPoint)) {
        whyNot_ = "bindfs could not mount a FUSE file system here";
        return;
    }
    mounted_ = true;
    if (!RefusesNoReplace(mountPoint))
        whyNot_ = "this bindfs knows RENAME_NOREPLACE: the mount is no file system without it";
}

FuseBindMount::~FuseBindMount()
{
    // The daemon ends once its mount is gone.
    if (mounted_ && ::umount2(mountPoint_.c_str(), 0) != 0)
        ::umount2(mountPoint_.c_str(), MNT_DETACH);
}
