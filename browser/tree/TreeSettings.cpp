#include "browser/tree/TreeSettings.h"

#include "core/config/NumberedSettings.h"
#include "core/config/SettingsSection.h"
#include "core/text/TextFiles.h"

#include <algorithm>

namespace {

// 虚拟夹: the virtual folders, in the tree's order.
NumberedSettings<VirtualFolder> VirtualFolderList()
{
    return {"虚拟夹",
            "项目数",
            {
                {"路径", &VirtualFolder::path},
                {"名称", &VirtualFolder::name},
            }};
}

// 远程夹: one FTP site as the ini keeps it. A password is there only in an ini an older version
// wrote, until the secret store keeps it for good.
struct StoredFtpSite {
    Text user;
    Text iniPassword;
    int port = 21;
    bool passive = false;
    Text address;
    Text name;
};

NumberedSettings<StoredFtpSite> FtpSiteList()
{
    using S = StoredFtpSite;
    return {"远程夹",
            "项目数",
            {
                {"用户", &S::user},
                {"密码", &S::iniPassword, StoredTextForm::kOmittedWhenEmpty},
                {"端口", &S::port},
                {"被动", &S::passive},
                {"地址", &S::address},
                {"名称", &S::name},
            }};
}

// 不显示节点: the items of the menu of that name; each key is its item's caption.
SettingsSection<TreeDisplayOptions> HiddenNodesSection()
{
    using S = TreeDisplayOptions;
    return {"不显示节点",
            {
                {"我的文档", &S::hideHome},
                {"系统夹", &S::hideSystemRoot},
                {"虚拟夹", &S::hideVirtualRoot},
                {"FTP  夹", &S::hideFtpRoot},
                {"隐藏文件夹", &S::hideHiddenFolders},
                {"系统文件夹", &S::hideSystemFolders},
                {"只读文件夹", &S::hideReadOnlyFolders},
            }};
}

// 其他: where the tree starts.
struct TreeStartSection {
    bool goToLastPath = true;
    Text startFolder;
};

SettingsSection<TreeStartSection> StartSection()
{
    return {"其他",
            {
                {"启动时转到上次路径", &TreeStartSection::goToLastPath},
                {"启动目录", &TreeStartSection::startFolder},
            }};
}

void LoadVirtualFolders(ConfigStore& store, const Text& programFolder, DirectoryTreeData& data)
{
    const std::vector<VirtualFolder> stored = VirtualFolderList().Load(store);
    data.virtualFolders.clear();
    if (stored.empty()) {
        data.virtualFolders.push_back({programFolder, "本程序所在目录"_t});
        return;
    }
    for (const VirtualFolder& folder : stored)
        if (PathExists(folder.path))
            data.virtualFolders.push_back(folder);
}

void LoadFtpSites(ConfigStore& store, DirectoryTreeData& data)
{
    std::vector<FtpSite> sites;
    std::map<Text, Text> iniPasswords;
    for (const StoredFtpSite& stored : FtpSiteList().Load(store)) {
        FtpSite site;
        site.user = stored.user;
        site.port = stored.port;
        site.passive = stored.passive;
        site.address = stored.address;
        site.name = stored.name;
        if (!stored.iniPassword.empty() && !site.address.empty())
            iniPasswords.emplace(FtpSiteKey(site), stored.iniPassword);
        sites.push_back(std::move(site));
    }
    std::lock_guard lock(data.sitesMutex);
    data.ftpSites = std::move(sites);
    data.iniPasswords = std::move(iniPasswords);
}

// The section's keys are rewritten where they stand, so that an ini whose sites did not change
// comes back byte for byte. A password key stays only beside a site whose password the secret
// store does not keep for good yet, and the keys of sites beyond the new count go.
void SaveFtpSites(ConfigStore& store, const DirectoryTreeData& data)
{
    const NumberedSettings<StoredFtpSite> list = FtpSiteList();
    store.SetSection(list.Name());
    const auto storedCount = static_cast<std::size_t>(std::max(0.0, store.GetNumber("项目数"_t, 0)));
    std::vector<StoredFtpSite> stored;
    {
        std::lock_guard lock(data.sitesMutex);
        for (const FtpSite& site : data.ftpSites) {
            const auto inIni = data.iniPasswords.find(FtpSiteKey(site));
            stored.push_back({site.user, inIni != data.iniPasswords.end() ? inIni->second : Text(), site.port,
                              site.passive, site.address, site.name});
        }
    }
    list.Save(store, stored);
    for (std::size_t i = 0; i < stored.size(); ++i)
        if (stored[i].iniPassword.empty())
            store.Delete(list.Name(), list.EntryKey("密码"_t, static_cast<long long>(i + 1)));
    // Entries are written one after another, so the first number with no key left ends them.
    for (std::size_t i = stored.size() + 1; i <= storedCount; ++i) {
        bool deleted = false;
        for (const Text& key : list.KeyNames())
            deleted = store.Delete(list.Name(), list.EntryKey(key, static_cast<long long>(i))) ==
                          ConfigStore::kDone ||
                      deleted;
        if (!deleted)
            break;
    }
}

}  // namespace

int TreeDisplayOptions::HiddenAttributeMask() const
{
    return (hideReadOnlyFolders ? 1 : 0) + (hideHiddenFolders ? 2 : 0) + (hideSystemFolders ? 4 : 0);
}

void LoadTreeConfig(ConfigStore& store, const Text& programFolder, DirectoryTreeData& data,
                    TreeDisplayOptions& options, TreeStartSettings& start)
{
    LoadVirtualFolders(store, programFolder, data);
    LoadFtpSites(store, data);
    HiddenNodesSection().Load(store, options);
    TreeStartSection stored{options.goToLastPath, Text()};
    StartSection().Load(store, stored);
    options.goToLastPath = stored.goToLastPath;
    start.startFolder = stored.startFolder;
}

void SaveTreeConfig(ConfigStore& store, const DirectoryTreeData& data, const TreeDisplayOptions& options,
                    const Text& selectedPath)
{
    VirtualFolderList().Save(store, data.virtualFolders);
    SaveFtpSites(store, data);
    HiddenNodesSection().Save(store, options);
    StartSection().Save(store, {options.goToLastPath, selectedPath});
}
