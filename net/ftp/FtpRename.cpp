#include "net/ftp/FtpRename.h"

#include "net/ftp/EnterFtpFolder.h"
#include "net/ftp/FtpEntry.h"
#include "net/ftp/FtpSession.h"
#include "net/ftp/FtpUrl.h"

namespace {

// Why the session could not be brought to the site: the server's own reply when it refused.
Text ConnectFailure(const Text& what)
{
    const Text reply = LastFtpConnectFailureReply();
    return reply.empty() ? what : what + "（服务器回应 "_t + reply + "）"_t;
}

// Brings the session to the path's site: a session that is closed, belongs to another site or
// was dropped by the server is opened anew.
bool ReachSite(const FtpSiteSource& sites, const Text& ftpPath)
{
    return EnterFtpFolder(sites, sites.Find(FtpUrlHost(ftpPath)));
}

// The server may have renamed the item before the connection broke: a new connection tells.
FtpRenameResult SettleAfterBrokenConnection(const FtpSiteSource& sites, const Text& ftpPath,
                                            const Text& remote, const Text& newRemote)
{
    CloseFtpConnection();
    if (!ReachSite(sites, ftpPath))
        return FtpRenameResult::Failed(
            ConnectFailure("与 FTP 服务器的连接中断，无法重新连接确认是否已改名"_t));
    const FtpPresence before = FtpItemPresence(remote);
    const FtpPresence after = FtpItemPresence(newRemote);
    if (before == FtpPresence::Absent && after == FtpPresence::Present)
        return {.renamed = true};
    if (before == FtpPresence::Present && after == FtpPresence::Absent)
        return FtpRenameResult::Failed("与 FTP 服务器的连接中断，没有改名"_t);
    return FtpRenameResult::Failed("与 FTP 服务器的连接中断，无法确认是否已改名"_t);
}

}  // namespace

FtpRenameResult RenameFtpRemoteItem(const FtpSiteSource& sites, const Text& ftpPath, const Text& newName,
                                    bool connected)
{
    if (!IsUsableFtpName(newName))
        return FtpRenameResult::Failed("新名称不合法"_t);
    FtpSessionLock lock;
    if (!connected && !ReachSite(sites, ftpPath))
        return FtpRenameResult::Failed(ConnectFailure("无法连接 FTP 服务器"_t));
    const Text remote = FtpUrlPath(ftpPath);
    const auto slash = remote.rfind('/');
    const Text newRemote = (slash == Text::npos ? Text() : remote.substr(0, slash)) + Text("/") + newName;
    FtpRenameResult result = FtpRenameInSession(remote, newRemote);
    if (result.connectionLost) {
        // The connection broke before anything was renamed: once more on a new one.
        CloseFtpConnection();
        if (!ReachSite(sites, ftpPath))
            return FtpRenameResult::Failed(ConnectFailure("与 FTP 服务器的连接中断，无法重新连接"_t));
        result = FtpRenameInSession(remote, newRemote);
        result.connectionLost = false;
    }
    if (result.uncertain)
        result = SettleAfterBrokenConnection(sites, ftpPath, remote, newRemote);
    return result;
}
