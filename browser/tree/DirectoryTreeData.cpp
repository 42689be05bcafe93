#include "browser/tree/DirectoryTreeData.h"

std::vector<FtpSite> CopyFtpSites(const DirectoryTreeData& data)
{
    std::lock_guard lock(data.sitesMutex);
    return data.ftpSites;
}

Text DefaultSiteName(FtpSite& site)
{
    site.name = site.user + Text("@") + site.address;
    return site.name;
}

DirectoryTreeData& TreeData()
{
    static DirectoryTreeData data;
    return data;
}
