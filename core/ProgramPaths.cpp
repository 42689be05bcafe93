#include "core/ProgramPaths.h"

#include "platform/FileOps.h"
#include "platform/XdgFolders.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>

#ifndef ZB_INSTALL_MARKER
#error "ZB_INSTALL_MARKER names the install step's marker relative to the program folder"
#endif

namespace {

const char kProgramDirName[] = "zelkbrenvik";

bool IsRegularFile(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsWritableFolder(const std::string& folder)
{
    struct stat st {};
    return !folder.empty() && stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
           access(folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

std::string ProgramFile()
{
    char buffer[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

std::string ProgramFolder()
{
    const std::string exe = ProgramFile();
    if (exe.empty())
        return ".";
    const size_t slash = exe.rfind('/');
    return slash == 0 ? std::string("/") : exe.substr(0, slash);
}

std::string InstallMarkerRelativePath()
{
    return ZB_INSTALL_MARKER;
}

bool IsInstalledCopy(const std::string& programFolder)
{
    return IsRegularFile(programFolder + "/" + InstallMarkerRelativePath());
}

std::string WritableDataFolder(const std::string& programFolder)
{
    const std::string own = programFolder.empty() ? ProgramFolder() : programFolder;
    if (!IsInstalledCopy(own) && IsWritableFolder(own))
        return own;
    // Without a home there is no config folder: no settings file is written anywhere else.
    const std::string configHome = platform::XdgBaseFolder(platform::XdgKind::kConfig);
    if (configHome.empty())
        return std::string();
    const std::string folder = configHome + "/" + kProgramDirName;
    platform::MakeFolders(folder, 0700);
    chmod(folder.c_str(), 0700);
    return folder;
}

Text IniFileName()
{
    return "Zelk·Brenvik.ini"_t;
}

std::string IniFsPath(const std::string& programFolder)
{
    const std::string folder = WritableDataFolder(programFolder);
    if (folder.empty())
        return std::string();
    return folder + "/" + IniFileName().ToFsName();
}
