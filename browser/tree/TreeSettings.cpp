#include "browser/tree/TreeSettings.h"

#include "core/config/ConfigStore.h"
#include "core/text/TextFiles.h"

#include <string>

namespace {

Text Numbered(const Text& word, size_t i)
{
    return word + Text(" ") + Text::FromBytes(std::to_string(i));
}

// The seven items of 不显示节点, in the order they are written.
struct HideItem {
    const char* caption;  // UTF-8; the key is the item's caption
    bool TreeDisplayOptions::*flag;
};

const HideItem kHideItems[] = {
    {"我的文档", &TreeDisplayOptions::hideHome},
    {"系统夹", &TreeDisplayOptions::hideSystemRoot},
    {"虚拟夹", &TreeDisplayOptions::hideVirtualRoot},
    {"FTP  夹", &TreeDisplayOptions::hideFtpRoot},
    {"隐藏文件夹", &TreeDisplayOptions::hideHiddenFolders},
    {"系统文件夹", &TreeDisplayOptions::hideSystemFolders},
    {"只读文件夹", &TreeDisplayOptions::hideReadOnlyFolders},
};

void LoadVirtualFolders(ConfigStore& store, const Text& programFolder, DirectoryTreeData& data)
{
    store.SetSection("虚拟夹"_t);
    const auto count = static_cast<long long>(store.GetNumber("项目数"_t, 0));
    data.virtualFolders.clear();
    if (count <= 0) {
        data.virtualFolders.push_back({programFolder, "本程序所在目录"_t});
        return;
    }
    for (long long i = 1; i <= count; ++i) {
        VirtualFolder folder;
        folder.path = store.GetText(Numbered("路径"_t, i));
        folder.name = store.GetText(Numbered("名称"_t, i));
        if (PathExists(folder.path))
            data.virtualFolders.push_back(std::move(folder));
    }
}

void LoadFtpSites(ConfigStore& store, DirectoryTreeData& data)
{
    const Text section = "远程夹"_t;
    store.SetSection(section);
    const auto count = static_cast<long long>(store.GetNumber("项目数"_t, 0));
    std::vector<FtpSite> sites;
    std::map<Text, Text> iniPasswords;
    for (long long i = 1; i <= count; ++i) {
        FtpSite site;
        site.user = store.GetText(Numbered("用户"_t, i));
        site.port = static_cast<int>(store.GetNumber(Numbered("端口"_t, i), 21));
        site.passive = store.GetBool(Numbered("被动"_t, i), false);
        site.address = store.GetText(Numbered("地址"_t, i));
        site.name = store.GetText(Numbered("名称"_t, i));
        const Text oldPassword = store.GetText(Numbered("密码"_t, i));
        if (!oldPassword.empty() && !site.address.empty())
            iniPasswords.emplace(FtpSiteKey(site), oldPassword);
        sites.push_back(std::move(site));
    }
    std::lock_guard lock(data.sitesMutex);
    data.ftpSites = std::move(sites);
    data.iniPasswords = std::move(iniPasswords);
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
    store.SetSection("不显示节点"_t);
    for (const HideItem& item : kHideItems)
        options.*item.flag = store.GetBool(Text::FromUtf8(item.caption), options.*item.flag);
    store.SetSection("其他"_t);
    options.goToLastPath = store.GetBool("启动时转到上次路径"_t, options.goToLastPath);
    start.startFolder = store.GetText("启动目录"_t);
}

void SaveTreeConfig(ConfigStore& store, const DirectoryTreeData& data, const TreeDisplayOptions& options,
                    const Text& selectedPath)
{
    store.SetSection("虚拟夹"_t);
    store.SetNumber("项目数"_t, static_cast<double>(data.virtualFolders.size()));
    for (size_t i = 1; i <= data.virtualFolders.size(); ++i) {
        store.SetText(Numbered("路径"_t, i), data.virtualFolders[i - 1].path);
        store.SetText(Numbered("名称"_t, i), data.virtualFolders[i - 1].name);
    }

    // The section is written afresh, so that a password key stays only beside a site whose
    // password the secret store does not keep for good yet.
    const Text ftpSection = "远程夹"_t;
    store.Delete(ftpSection, Text());
    store.SetSection(ftpSection);
    std::lock_guard lock(data.sitesMutex);
    store.SetNumber("项目数"_t, static_cast<double>(data.ftpSites.size()));
    for (size_t i = 1; i <= data.ftpSites.size(); ++i) {
        const FtpSite& site = data.ftpSites[i - 1];
        store.SetText(Numbered("用户"_t, i), site.user);
        const auto inIni = data.iniPasswords.find(FtpSiteKey(site));
        if (inIni != data.iniPasswords.end())
            store.SetText(Numbered("密码"_t, i), inIni->second);
        store.SetNumber(Numbered("端口"_t, i), site.port);
        store.SetBool(Numbered("被动"_t, i), site.passive);
        store.SetText(Numbered("地址"_t, i), site.address);
        store.SetText(Numbered("名称"_t, i), site.name);
    }

    store.SetSection("不显示节点"_t);
    for (const HideItem& item : kHideItems)
        store.SetBool(Text::FromUtf8(item.caption), options.*item.flag);
    store.SetSection("其他"_t);
    store.SetBool("启动时转到上次路径"_t, options.goToLastPath);
    store.SetText("启动目录"_t, selectedPath);
}
