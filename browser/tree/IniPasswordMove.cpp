#include "browser/tree/IniPasswordMove.h"

#include "core/config/ConfigStore.h"
#include "core/secrets/SecretStore.h"

#include <string>

std::map<Text, Text> CopyIniPasswords(const DirectoryTreeData& data)
{
    std::lock_guard lock(data.sitesMutex);
    return data.iniPasswords;
}

std::vector<Text> WriteIniPasswordsToStore(const std::map<Text, Text>& passwords, SecretStore& secrets)
{
    std::vector<Text> kept;
    for (const auto& [key, password] : passwords)
        if (secrets.Write(key, password) == SecretKeeping::Lasting)
            kept.push_back(key);
    return kept;
}

void ForgetMovedIniPasswords(ConfigStore& store, DirectoryTreeData& data, const std::vector<Text>& keptKeys)
{
    std::lock_guard lock(data.sitesMutex);
    for (const Text& key : keptKeys) {
        data.iniPasswords.erase(key);
        // The password key sits beside the site it belongs to (SaveTreeConfig keeps it there).
        for (std::size_t i = 1; i <= data.ftpSites.size(); ++i)
            if (FtpSiteKey(data.ftpSites[i - 1]) == key)
                store.Delete("远程夹"_t, "密码 "_t + Text::FromBytes(std::to_string(i)));
    }
}
