#include "browser/tree/DirectoryTreeData.h"

#include "core/secrets/SecretStore.h"
#include "net/ftp/FtpSiteLookup.h"
#include "net/ftp/FtpSitePassword.h"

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

void InstallTreeFtpSources(DirectoryTreeData& data)
{
    InstallFtpSitesSource([&data] { return CopyFtpSites(data); });
    InstallFtpPasswordSource([&data](const FtpSite& site) -> std::optional<Text> {
        {
            std::lock_guard lock(data.sitesMutex);
            const auto inIni = data.iniPasswords.find(FtpSiteKey(site));
            if (inIni != data.iniPasswords.end())
                return inIni->second;
        }
        return ReadFtpSitePassword(SecretStoreObject(), site);
    });
}
