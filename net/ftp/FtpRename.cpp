#include "net/ftp/FtpRename.h"

#include "net/ftp/EnterFtpFolder.h"
#include "net/ftp/FtpEntry.h"
#include "net/ftp/FtpSession.h"
#include "net/ftp/FtpSiteLookup.h"
#include "net/ftp/FtpUrl.h"

bool RenameFtpRemoteItem(const Text& ftpPath, const Text& newName, bool connected)
{
    if (!IsUsableFtpName(newName))
        return false;
    FtpSessionLock lock;
    if (!connected && !EnterFtpFolder(FindFtpSite(FtpUrlHost(ftpPath))))
        return false;
    const Text remote = FtpUrlPath(ftpPath);
    const auto slash = remote.rfind('/');
    const Text newRemote = (slash == Text::npos ? Text() : remote.substr(0, slash)) + Text("/") + newName;
    return FtpRenameInSession(remote, newRemote);
}
