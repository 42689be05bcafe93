// Reading the children of a node: on its first expansion (the placeholder "?" is its first
// child) and on refresh.
#include "browser/tree/DirectoryTree.h"

#include "browser/tree/SpecialFolders.h"
#include "browser/tree/SubFolders.h"
#include "browser/tree/TreeNodeKind.h"
#include "core/files/TypedPathBytes.h"
#include "core/services/Messages.h"
#include "core/text/PathParts.h"
#include "core/text/TextFiles.h"
#include "net/ftp/FtpUrl.h"
#include "platform/FsPath.h"

#include <string>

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
    switch (nodes_.KindOf(node)) {
        case TreeNodeKind::Computer:
            AddDriveNodes(node);
            break;
        case TreeNodeKind::SystemRoot:
            RefreshSystemFolders(node);
            break;
        case TreeNodeKind::VirtualRoot:
            RefreshVirtualFolders(node);
            break;
        case TreeNodeKind::FtpRoot:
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
    View().EnsureVisible(node);
    host_.FinishRefresh();
}

int DirectoryTree::FillSubFolders(int node, std::string fsPath)
{
    if (fsPath.empty())
        fsPath = TreeNodeFsPath(node);
    FolderNaming naming = FolderNaming::Utf8;
    const std::vector<std::string> names = ListSubFolders(fsPath, options_.HiddenAttributeMask(), &naming);
    if (names.empty())
        return 0;
    std::vector<NewTreeNode> folders;
    folders.reserve(names.size());
    for (const std::string& name : names) {
        const bool hasSubFolders = HasSubFolders(JoinFsPath(fsPath, name));
        folders.push_back(NewTreeNode{{TreeNodeKind::Folder, name, 0, naming}, hasSubFolders});
    }
    nodes_.Append(node, folders);
    return static_cast<int>(folders.size());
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
    std::vector<NewTreeNode> folders;
    for (Text& name : names) {
        if (name == Text(".") || name == Text(".."))
            continue;
        folders.push_back(NewTreeNode{{TreeNodeKind::RemoteFolder, std::move(name.bytes()), 0}, true, true});
    }
    nodes_.Append(node, folders);
    ShowStatus("FTP 列表完成... "_t + Text::FromBytes(std::to_string(folders.size())) + " 个子目录"_t);
    return true;
}

void DirectoryTree::RefreshSystemFolders(int node)
{
    data_.specialFolderPaths.clear();
    std::vector<NewTreeNode> entries;
    for (int i = 0; i < kSpecialFolderCount; ++i) {
        Text path = SpecialFolder(i);
        if (!PathExists(path))
            continue;
        const bool placeholder = HasSubFolders(TypedPathBytes(path));
        data_.specialFolderPaths.push_back(std::move(path));
        const int value = static_cast<int>(data_.specialFolderPaths.size());
        entries.push_back(
            NewTreeNode{{TreeNodeKind::SpecialFolder, SpecialFolder(i, true).bytes(), value}, placeholder});
    }
    nodes_.Append(node, entries);
}

void DirectoryTree::RefreshVirtualFolders(int node)
{
    auto& folders = data_.virtualFolders;
    std::erase_if(folders, [](const VirtualFolder& folder) { return folder.path.empty(); });
    std::vector<NewTreeNode> entries;
    for (size_t i = 0; i < folders.size(); ++i) {
        const VirtualFolder& folder = folders[i];
        if (!PathExists(folder.path))
            continue;
        const Text caption = folder.name.empty() ? PathNamePart(folder.path, true) : folder.name;
        const bool hasSubFolders = HasSubFolders(TypedPathBytes(folder.path));
        entries.push_back(NewTreeNode{{TreeNodeKind::VirtualFolder, caption.bytes(), static_cast<int>(i + 1)},
                                      hasSubFolders});
    }
    nodes_.Append(node, entries);
}

void DirectoryTree::RefreshFtpSites(int node)
{
    std::vector<NewTreeNode> siteNodes;
    {
        std::lock_guard lock(data_.sitesMutex);
        auto& sites = data_.ftpSites;
        std::erase_if(sites, [](const FtpSite& site) { return site.address.empty(); });
        for (size_t i = 0; i < sites.size(); ++i) {
            if (sites[i].name.empty())
                DefaultSiteName(sites[i]);
            siteNodes.push_back(
                NewTreeNode{{TreeNodeKind::Site, sites[i].name.bytes(), static_cast<int>(i + 1)}, true});
        }
    }
    nodes_.Append(node, siteNodes);
}
