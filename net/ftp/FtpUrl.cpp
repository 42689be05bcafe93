#include "net/ftp/FtpUrl.h"

#include "net/ftp/FtpSite.h"

Text FtpUrlPath(const Text& ftpPath)
{
    const auto slashes = ftpPath.find(Text("//"));
    if (slashes == Text::npos)
        return Text("/");
    const auto pathStart = ftpPath.find('/', slashes + 2);
    if (pathStart == Text::npos)
        return Text("/");
    return ftpPath.substr(pathStart);
}

Text FtpUrlHost(const Text& ftpPath)
{
    const auto slashes = ftpPath.find(Text("//"));
    if (slashes == Text::npos)
        return Text();
    const auto hostStart = slashes + 2;
    const auto hostEnd = ftpPath.find('/', hostStart);
    return ftpPath.substr(hostStart, hostEnd == Text::npos ? Text::npos : hostEnd - hostStart);
}

Text FtpPathOf(const FtpSite& site, const Text& remotePath)
{
    Text path = Text("FTP://") + FtpSiteKey(site);
    if (remotePath != Text("/"))
        path += remotePath;
    return path;
}
