#include "browser/tree/FtpFolderSeam.h"

#include "net/ftp/EnterFtpFolder.h"
#include "net/ftp/FtpSession.h"

namespace {

// Connects to the site unless the session already belongs to it, enters the folder and keeps
// the folders of its listing. The password comes from the installed password source.
bool ListThroughSession(const FtpSite& site, const Text& remoteFolder, std::vector<Text>& folderNames)
{
    FtpSessionLock hold;
    std::vector<FtpEntry> entries;
    if (!EnterFtpFolder(site, remoteFolder, kFtpAttributeDirectory, &entries))
        return false;
    for (FtpEntry& entry : entries)
        if (entry.attributes & kFtpAttributeDirectory)
            folderNames.push_back(std::move(entry.name));
    return true;
}

FtpTreeFolderLister& Lister()
{
    static FtpTreeFolderLister lister;
    return lister;
}

}  // namespace

void InstallFtpTreeFolderLister(FtpTreeFolderLister lister)
{
    Lister() = std::move(lister);
}

bool ListFtpSubFolders(const FtpSite& site, const Text& remoteFolder, std::vector<Text>& folderNames)
{
    folderNames.clear();
    return Lister() ? Lister()(site, remoteFolder, folderNames)
                    : ListThroughSession(site, remoteFolder, folderNames);
}
