#include "net/ftp/NetworkFtpBackend.h"

#include "net/ftp/EnterFtpFolder.h"
#include "net/ftp/FtpRemove.h"
#include "net/ftp/FtpRename.h"
#include "net/ftp/FtpSession.h"
#include "net/ftp/FtpUrl.h"

FtpRenameResult NetworkFtpBackend::RenameItem(const Text& ftpPath, const Text& newName)
{
    // The run calls it with the site not yet connected: RenameFtpRemoteItem connects first.
    return RenameFtpRemoteItem(sites_, ftpPath, newName);
}

void NetworkFtpBackend::BeginRenameRun()
{
    BeginFtpRenameRun();
}

void NetworkFtpBackend::EndRenameRun()
{
    EndFtpRenameRun();
}

void NetworkFtpBackend::LoadFolder(const Text& ftpPath, const FtpLoadOptions& options)
{
    // The load stops on the run's taskRunning, which EnterFtpFolder and the load both watch.
    const Text remote = FtpUrlPath(ftpPath);
    FtpSessionLock session;
    if (!EnterFtpFolder(sites_, sites_.Find(FtpUrlHost(ftpPath)), remote, kFtpDefaultMask, nullptr,
                        options.run))
        return;
    LoadFtpFolderIntoList(ftpPath, options, remote);
}

bool NetworkFtpBackend::ListSubFolders(const FtpSite& site, const Text& remoteFolder,
                                       std::vector<Text>& folderNames)
{
    // Connects to the site unless the session already belongs to it, enters the folder and keeps
    // the folders of its listing.
    folderNames.clear();
    FtpSessionLock hold;
    std::vector<FtpEntry> entries;
    if (!EnterFtpFolder(sites_, site, remoteFolder, kFtpAttributeDirectory, &entries))
        return false;
    for (FtpEntry& entry : entries)
        if (entry.attributes & kFtpAttributeDirectory)
            folderNames.push_back(std::move(entry.name));
    return true;
}

bool NetworkFtpBackend::CreateFolder(const FtpSite& site, const Text& remotePath)
{
    FtpSessionLock hold;
    return EnterFtpFolder(sites_, site) && CreateFtpDirectory(remotePath);
}

bool NetworkFtpBackend::RemoveFolder(const FtpSite& site, const Text& remotePath)
{
    FtpSessionLock hold;
    return EnterFtpFolder(sites_, site) && RemoveFtpFolder(remotePath);
}

bool NetworkFtpBackend::RemoveItem(const Text& ftpPath, bool isFolder, const RunState& run)
{
    return RemoveFtpRemoteItem(sites_, ftpPath, isFolder, run);
}
