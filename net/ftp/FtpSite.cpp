#include "net/ftp/FtpSite.h"

Text FtpSiteKey(const FtpSite& site)
{
    return site.user + Text("@") + site.address;
}

FtpSite FindFtpSite(const Text& hostPart, const std::vector<FtpSite>& sites)
{
    for (const FtpSite& site : sites)
        if (FtpSiteKey(site) == hostPart)
            return site;
    FtpSite empty;
    empty.port = 0;
    return empty;
}
