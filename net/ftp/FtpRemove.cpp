#include "net/ftp/FtpRemove.h"

#include "net/ftp/EnterFtpFolder.h"
#include "net/ftp/FtpSession.h"
#include "net/ftp/FtpSiteSource.h"
#include "net/ftp/FtpUrl.h"

bool RemoveFtpRemoteItem(const FtpSiteSource& sites, const Text& ftpPath, bool isFolder, const RunState& run)
{
    FtpSessionLock session;
    if (!EnterFtpFolder(sites, sites.Find(FtpUrlHost(ftpPath)), std::nullopt, kFtpDefaultMask, nullptr, &run))
        return false;
    const Text remote = FtpUrlPath(ftpPath);
    return isFolder ? RemoveFtpFolder(remote) : DeleteFtpFile(remote);
}
