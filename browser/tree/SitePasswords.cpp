#include "browser/tree/SitePasswords.h"

#include "core/secrets/SecretStore.h"

void StoreSitePassword(const FtpSite& site, const Text& password)
{
    if (password.empty())
        SecretStoreObject().Remove(FtpSiteKey(site));
    else
        SecretStoreObject().Write(FtpSiteKey(site), password);
}

void ForgetUnusedSitePassword(const DirectoryTreeData& data, const Text& key)
{
    {
        std::lock_guard lock(data.sitesMutex);
        for (const FtpSite& site : data.ftpSites)
            if (!site.address.empty() && FtpSiteKey(site) == key)
                return;
    }
    SecretStoreObject().Remove(key);
}
