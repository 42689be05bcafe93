// Reading the children of a node: on its first expansion (the placeholder "?" is its first
// child) and on refresh.
#include "browser/tree/DirectoryTree.h"

#include "browser/tree/SpecialFolders.h"
#include "browser/tree/SubFolders.h"
#include "browser/tree/TreeNodeKind.h"
#include "core/services/Messages.h"
#include "core/text/PathParts.h"
#include "core/text/TextFiles.h"
#include "net/ftp/FtpUrl.h"
#include "platform/FsPath.h"

#include <string>

bool DirectoryTree::FirstChildIsPlaceholder(int node)
{
    const int child = node + 1;
    return node >= 0 && child < tree_.GetCount() && tree_.GetParentItem(child) == node &&
           tree_.GetItemText(child) == PlaceholderCaption();
}

void DirectoryTree::LoadNodeIfUnexpanded(int node)
{
    if (FirstChildIsPlaceholder(node))
        RefreshTreeNode(node);
}

void DirectoryTree::RefreshTreeNode(int node)
{
    if (node < 0)
        return;
    const Text path = TreeNodePath(node);
    ShowStatus("正在刷新节点..."_t + path);
    DeleteTreeChildren(node);
    bool reported = false;
    switch (tree_.GetItemImage(node)) {
        case tree_image::kComputer:
            AddDriveNodes(node);
            break;
        case tree_image::kSystemRoot:
            RefreshSystemFolders(node);
            break;
        case tree_image::kVirtualRoot:
            RefreshVirtualFolders(node);
            break;
        case tree_image::kFtpRoot:
            RefreshFtpSites(node);
            break;
        default:
            if (path.startsWith(Text("FTP"))) {
                FillFtpSubFolders(node, path);
                reported = true;
            } else {
                FillSubFolders(node, TreeNodeFsPath(node));
            }
            break;
    }
    if (!reported)
        ShowStatus("完成节点刷新..."_t + path);
    tree_.EnsureVisible(node);
    host_.FinishRefresh();
}

int DirectoryTree::FillSubFolders(int node, std::string fsPath)
{
    if (fsPath.empty())
        fsPath = TreeNodeFsPath(node);
    const std::vector<std::string> names = ListSubFolders(fsPath, options_.HiddenAttributeMask());
    if (names.empty())
        return 0;
    std::vector<TreeItemSpec> specs;
    specs.reserve(names.size());
    for (const std::string& name : names) {
        TreeItemSpec spec{Text::FromFsName(name), tree_image::kFolder, tree_image::kFolder, 0, false};
        spec.placeholder = HasSubFolders(JoinFsPath(fsPath, name));
        if (spec.caption.ToFsName() != name)
            spec.fsName = name;
        specs.push_back(std::move(spec));
    }
    tree_.InsertItems(node, specs);
    return static_cast<int>(specs.size());
}

bool DirectoryTree::FillFtpSubFolders(int node, Text path)
{
    if (path.empty())
        path = TreeNodePath(node);
    const int siteIndex = SiteIndexOfTreeNode(node);
    if (siteIndex < 0)
        return false;
    std::vector<Text> names;
    if (!ftp_ || !ftp_->ListSubFolders(data_.ftpSites[siteIndex], FtpUrlPath(path), names))
        return false;
    std::vector<TreeItemSpec> specs;
    for (Text& name : names) {
        if (name == Text(".") || name == Text(".."))
            continue;
        specs.push_back(TreeItemSpec{std::move(name), tree_image::kFolder, tree_image::kFolderOpen, 0, true});
    }
    if (!specs.empty())
        tree_.InsertItems(node, specs);
    ShowStatus("FTP 列表完成... "_t + Text::FromBytes(std::to_string(specs.size())) + " 个子目录"_t);
    return true;
}

void DirectoryTree::RefreshSystemFolders(int node)
{
    data_.specialFolderPaths.clear();
    std::vector<TreeItemSpec> specs;
    for (int i = 0; i < kSpecialFolderCount; ++i) {
        Text path = SpecialFolder(i);
        if (!PathExists(path))
            continue;
        const bool placeholder = HasSubFolders(path.ToFsName());
        data_.specialFolderPaths.push_back(std::move(path));
        const int value = static_cast<int>(data_.specialFolderPaths.size());
        specs.push_back(
            TreeItemSpec{SpecialFolder(i, true), tree_image::kEntry, tree_image::kEntry, value, placeholder});
    }
    tree_.InsertItems(node, specs);
}

void DirectoryTree::RefreshVirtualFolders(int node)
{
    auto& folders = data_.virtualFolders;
    std::erase_if(folders, [](const VirtualFolder& folder) { return folder.path.empty(); });
    std::vector<TreeItemSpec> specs;
    for (size_t i = 0; i < folders.size(); ++i) {
        const VirtualFolder& folder = folders[i];
        if (!PathExists(folder.path))
            continue;
        const Text caption = folder.name.empty() ? PathNamePart(folder.path, true) : folder.name;
        specs.push_back(TreeItemSpec{caption, tree_image::kEntry, tree_image::kEntry, static_cast<int>(i + 1),
                                     HasSubFolders(folder.path.ToFsName())});
    }
    tree_.InsertItems(node, specs);
}

void DirectoryTree::RefreshFtpSites(int node)
{
    std::vector<TreeItemSpec> specs;
    {
        std::lock_guard lock(data_.sitesMutex);
        auto& sites = data_.ftpSites;
        std::erase_if(sites, [](const FtpSite& site) { return site.address.empty(); });
        for (size_t i = 0; i < sites.size(); ++i) {
            if (sites[i].name.empty())
                DefaultSiteName(sites[i]);
            specs.push_back(TreeItemSpec{sites[i].name, tree_image::kSite, tree_image::kSite,
                                         static_cast<int>(i + 1), true});
        }
    }
    tree_.InsertItems(node, specs);
}
