#include "core/ui/FolderDialogEnvironment.h"

#include "core/config/ConfigStore.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

namespace {

FolderDialogEnvironment gEnvironment;
bool gShowsHiddenThisSession = false;

const Text kSection = "文件夹对话框"_t;
const Text kShowsHiddenKey = "显示隐藏项"_t;

bool IsFolder(const std::string& fsPath)
{
    struct stat info {};
    return !fsPath.empty() && ::stat(fsPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

FolderDialogEnvironment InstallFolderDialogEnvironment(FolderDialogEnvironment environment)
{
    std::swap(gEnvironment, environment);
    return environment;
}

std::vector<FolderPlace> FolderDialogPlaces()
{
    std::vector<FolderPlace> places;
    if (gEnvironment.places)
        for (FolderPlace& place : gEnvironment.places())
            if (IsFolder(place.fsPath))
                places.push_back(std::move(place));
    const bool hasRoot = std::any_of(places.begin(), places.end(),
                                     [](const FolderPlace& place) { return place.fsPath == "/"; });
    if (!hasRoot)
        places.push_back({FolderPlace::Kind::Computer, Text("/"), "/"});
    return places;
}

bool FolderDialogShowsHidden()
{
    if (!gEnvironment.settings)
        return gShowsHiddenThisSession;
    return gEnvironment.settings->ReadValue(kSection, kShowsHiddenKey) == "真"_t;
}

void RememberFolderDialogShowsHidden(bool shown)
{
    gShowsHiddenThisSession = shown;
    if (gEnvironment.settings)
        gEnvironment.settings->WriteValue(kSection, kShowsHiddenKey, shown ? "真"_t : "假"_t);
}

Text FolderDialogFailureReason(int error)
{
    if (gEnvironment.reasonOf)
        return gEnvironment.reasonOf(error);
    return Text::FromQString(QString::fromLocal8Bit(std::strerror(error)));
}
