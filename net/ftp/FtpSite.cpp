#include "net/ftp/FtpSite.h"

#include <string>

Text FtpLegacySiteKey(const FtpSite& site)
{
    return site.user + Text("@") + site.address;
}

Text FtpSiteKey(const FtpSite& site)
{
    if (site.port == 0 || site.port == 21)
        return FtpLegacySiteKey(site);
    const bool bracket = site.address.find(':') != Text::npos && !site.address.startsWith(Text("["));
    const Text address = bracket ? Text("[") + site.address + Text("]") : site.address;
    return site.user + Text("@") + address + Text(":") + Text::FromBytes(std::to_string(site.port));
}

FtpSite FindFtpSite(const Text& hostPart, const std::vector<FtpSite>& sites)
{
    for (const FtpSite& site : sites)
        if (FtpSiteKey(site) == hostPart)
            return site;
    for (const FtpSite& site : sites)
        if (FtpLegacySiteKey(site) == hostPart)
            return site;
    FtpSite empty;
    empty.port = 0;
    return empty;
}
