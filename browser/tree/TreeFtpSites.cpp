#include "browser/tree/TreeFtpSites.h"

#include "core/secrets/SecretStore.h"
#include "net/ftp/FtpSitePassword.h"

std::vector<FtpSite> TreeFtpSites::Sites() const
{
    return CopyFtpSites(data_);
}

std::optional<Text> TreeFtpSites::Password(const FtpSite& site) const
{
    {
        std::lock_guard lock(data_.sitesMutex);
        const auto inIni = data_.iniPasswords.find(FtpSiteKey(site));
        if (inIni != data_.iniPasswords.end())
            return inIni->second;
    }
    return ReadFtpSitePassword(SecretStoreObject(), site);
}
