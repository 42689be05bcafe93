#include "browser/tree/FtpFolderSeam.h"

namespace {

FtpFolderLister& Lister()
{
    static FtpFolderLister lister;
    return lister;
}

}  // namespace

void InstallFtpFolderLister(FtpFolderLister lister)
{
    Lister() = std::move(lister);
}

bool ListFtpSubFolders(const FtpSite& site, const Text& remoteFolder, std::vector<Text>& folderNames)
{
    folderNames.clear();
    return Lister() && Lister()(site, remoteFolder, folderNames);
}
