#include "net/ftp/FtpSitePassword.h"

#include "core/secrets/SecretStore.h"

std::optional<Text> ReadFtpSitePassword(SecretStore& store, const FtpSite& site)
{
    const Text key = FtpSiteKey(site);
    if (auto password = store.Read(key))
        return password;
    const Text legacyKey = FtpLegacySiteKey(site);
    if (legacyKey == key)
        return std::nullopt;
    return store.Read(legacyKey);
}
