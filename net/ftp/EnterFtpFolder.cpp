#include "net/ftp/EnterFtpFolder.h"

#include "core/RunState.h"
#include "core/services/Messages.h"
#include "net/ftp/FtpSession.h"

namespace {

Text AttemptMark(int attempt)
{
    return attempt == 2 ? "(2 次)"_t : Text();
}

Text SiteLabel(const FtpSite& site)
{
    return site.address + Text("<") + site.name + Text(">");
}

bool StopRequested(const RunState* stopsWith)
{
    return stopsWith && !stopsWith->taskRunning;
}

bool ConnectAttempt(const FtpSiteSource& sites, const FtpSite& site, int attempt, const RunState* stopsWith)
{
    ShowStatus(FtpConnectingStatusPrefix() + AttemptMark(attempt) + SiteLabel(site));
    // The stop button may come before the attempt counts as connecting: the attempt asks itself.
    if (OpenFtpConnection(site, sites.PasswordOf(site), [stopsWith] { return StopRequested(stopsWith); })) {
        SetConnectedFtpSiteKey(FtpSiteKey(site));
        return true;
    }
    const Text reply = LastFtpConnectFailureReply();
    ShowStatus("连接 FTP 服务器失败..."_t + SiteLabel(site) + (reply.empty() ? Text() : " "_t + reply));
    return false;
}

}  // namespace

Text FtpConnectingStatusPrefix()
{
    return "正在连接到..."_t;
}

bool EnterFtpFolder(const FtpSiteSource& sites, const FtpSite& site, const std::optional<Text>& remotePath,
                    int mask, std::vector<FtpEntry>* entries, const RunState* stopsWith)
{
    FtpSessionLock lock;
    if (entries)
        entries->clear();
    ShowStatus("检测当前 FTP 连接状态..."_t);
    if (!IsFtpConnected() || FtpSiteKey(site) != ConnectedFtpSiteKey()) {
        CloseFtpConnection();
        bool connected = false;
        for (int attempt = 1; attempt <= 2 && !connected; ++attempt) {
            connected = ConnectAttempt(sites, site, attempt, stopsWith);
            if (!connected && StopRequested(stopsWith))
                return false;
        }
        if (!connected)
            return false;
    }
    if (!remotePath) {
        ShowStatus("就绪"_t);
        return true;
    }
    for (int attempt = 1; attempt <= 2; ++attempt) {
        if (attempt == 2 && !LastFtpFailureWasRefusal() && !ConnectAttempt(sites, site, attempt, stopsWith) &&
            StopRequested(stopsWith))
            return false;
        ShowStatus("正在定位 FTP 目录..."_t + AttemptMark(attempt) + *remotePath);
        if (SetFtpDirectory(*remotePath)) {
            if (entries) {
                ShowStatus("正在获取 FTP 列表..."_t + *remotePath);
                ListFtpEntries(Text("*"), mask, *entries);
            }
            ShowStatus("获取 FTP 列表完成..."_t + *remotePath);
            return true;
        }
        ShowStatus("定位 FTP 目录失败..."_t + *remotePath);
        if (StopRequested(stopsWith))
            return false;
    }
    return false;
}
