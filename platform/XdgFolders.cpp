#include "platform/XdgFolders.h"

#include "platform/FsPath.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace platform {

namespace {

struct XdgKindNames {
    const char* variable;
    const char* belowHome;
};

XdgKindNames XdgNamesOf(XdgKind kind)
{
    switch (kind) {
        case XdgKind::kConfig:
            return {"XDG_CONFIG_HOME", ".config"};
        case XdgKind::kData:
            return {"XDG_DATA_HOME", ".local/share"};
        case XdgKind::kCache:
            return {"XDG_CACHE_HOME", ".cache"};
        case XdgKind::kState:
            return {"XDG_STATE_HOME", ".local/state"};
    }
    return {"XDG_CONFIG_HOME", ".config"};
}

}  // namespace

std::string XdgBaseFolder(XdgKind kind)
{
    const XdgKindNames names = XdgNamesOf(kind);
    // A relative value would name a folder below whatever the current folder happens to be.
    if (const char* value = std::getenv(names.variable); value && value[0] == '/')
        return value;
    const std::string home = HomeFsPath();
    return home.empty() ? home : JoinFsPath(home, names.belowHome);
}

std::string UserRuntimeFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat status {};
    if (!runtime || runtime[0] != '/' || ::stat(runtime, &status) != 0)
        return std::string();
    const bool own = S_ISDIR(status.st_mode) && status.st_uid == ::geteuid();
    return own && (status.st_mode & (S_IWGRP | S_IWOTH)) == 0 ? std::string(runtime) : std::string();
}

}  // namespace platform
