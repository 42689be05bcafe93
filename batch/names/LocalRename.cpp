#include "batch/names/LocalRename.h"

#include "platform/FileOps.h"

#include <mutex>

namespace {

std::mutex gFtpMutex;
FtpRenamer gFtpRenamer;

}  // namespace

bool RenameLocalItem(const std::string& path, const std::string& newPath, int* error)
{
    const int result = platform::RenameNoReplace(path, newPath);
    if (result != 0 && error)
        *error = result;
    return result == 0;
}

void InstallFtpRenamer(FtpRenamer renamer)
{
    std::lock_guard lock(gFtpMutex);
    gFtpRenamer = std::move(renamer);
}

bool RenameFtpItem(const Text& path, const Text& newName)
{
    FtpRenamer renamer;
    {
        std::lock_guard lock(gFtpMutex);
        renamer = gFtpRenamer;
    }
    return renamer && renamer(path, newName);
}
