// The node model: roots, node paths, ticks and the drive nodes.
#include "browser/tree/DirectoryTree.h"

#include "browser/tree/SpecialFolders.h"
#include "browser/tree/SubFolders.h"
#include "browser/tree/TreeNodeKind.h"
#include "core/files/TypedPathBytes.h"
#include "platform/FsPath.h"

Text DesktopCaption()
{
    return "桌面"_t;
}
Text HomeCaption()
{
    return "我的文档"_t;
}
Text ComputerCaption()
{
    return "我的电脑"_t;
}
Text SystemRootCaption()
{
    return "系统夹"_t;
}
Text VirtualRootCaption()
{
    return "虚拟夹"_t;
}
Text FtpRootCaption()
{
    return "远程夹"_t;
}

DirectoryTree::DirectoryTree(DirectoryTreeNodes& nodes, DirectoryTreeData& data, TreeDisplayOptions& options,
                             DirectoryTreeHost& host, FtpBackend* ftp)
    : nodes_(nodes), data_(data), options_(options), host_(host), ftp_(ftp)
{
}

Text DirectoryTree::DriveRootOfNode(int item)
{
    const int value = nodes_.EntryOf(item);
    if (value >= 1 && value <= static_cast<int>(driveRoots_.size()))
        return driveRoots_[value - 1];
    return DriveOfNodeText(nodes_.CaptionOf(item));
}

Text DirectoryTree::DriveKindWordOfNode(int item)
{
    const int value = nodes_.EntryOf(item);
    if (!IsDriveKind(nodes_.KindOf(item)) || value < 1 || value > static_cast<int>(driveKindWords_.size()))
        return Text();
    return driveKindWords_[value - 1];
}

Text DirectoryTree::TreeNodePath(int item, bool withCredentials)
{
    if (item < 0)
        return Text();
    const int value = nodes_.EntryOf(item);
    switch (nodes_.KindOf(item)) {
        case TreeNodeKind::None:
            return Text();
        case TreeNodeKind::Desktop:
            return DesktopFolderPath();
        case TreeNodeKind::Home:
            return MyDocumentsPath();
        case TreeNodeKind::Computer:
        case TreeNodeKind::SystemRoot:
        case TreeNodeKind::VirtualRoot:
        case TreeNodeKind::FtpRoot:
            return nodes_.CaptionOf(item);
        case TreeNodeKind::Drive:
        case TreeNodeKind::SystemDrive:
            return DriveRootOfNode(item);
        case TreeNodeKind::SpecialFolder:
            if (value >= 1 && value <= static_cast<int>(data_.specialFolderPaths.size()))
                return data_.specialFolderPaths[value - 1];
            return Text();
        case TreeNodeKind::VirtualFolder:
            if (value >= 1 && value <= static_cast<int>(data_.virtualFolders.size()))
                return data_.virtualFolders[value - 1].path;
            return Text();
        case TreeNodeKind::Site: {
            if (value < 1 || value > static_cast<int>(data_.ftpSites.size()))
                return Text();
            const FtpSite& site = data_.ftpSites[value - 1];
            return Text("FTP://") + (withCredentials ? FtpSiteKey(site) : site.address);
        }
        case TreeNodeKind::Folder:
        case TreeNodeKind::RemoteFolder:
        case TreeNodeKind::Placeholder:
            break;
    }
    // A folder: the captions up to the first ancestor of another kind, joined by "/".
    Text relative = nodes_.CaptionOf(item);
    int parent = nodes_.ParentOf(item);
    while (parent >= 0 && IsFolderKind(nodes_.KindOf(parent))) {
        relative = nodes_.CaptionOf(parent) + Text("/") + relative;
        parent = nodes_.ParentOf(parent);
    }
    if (parent < 0)
        return relative;
    return JoinTreePath(TreeNodePath(parent, withCredentials), relative);
}

std::string DirectoryTree::TreeNodeFsPath(int item)
{
    // A root's path (home, a drive, a special or virtual folder) is shown text: one named in GBK
    // shows as GBK, and its bytes are found again.
    if (item < 0 || !IsFolderKind(nodes_.KindOf(item)))
        return TypedPathBytes(TreeNodePath(item));
    std::string relative = nodes_.NameOf(item);
    int parent = nodes_.ParentOf(item);
    while (parent >= 0 && IsFolderKind(nodes_.KindOf(parent))) {
        relative = nodes_.NameOf(parent) + "/" + relative;
        parent = nodes_.ParentOf(parent);
    }
    if (parent < 0)
        return relative;
    return JoinFsPath(TypedPathBytes(TreeNodePath(parent)), relative);
}

void DirectoryTree::AddDriveNodes(int computerItem)
{
    driveRoots_.clear();
    driveKindWords_.clear();
    std::vector<NewTreeNode> drives;
    for (const DriveInfo& drive : ListLogicalDrives()) {
        driveRoots_.push_back(drive.root);
        driveKindWords_.push_back(drive.kindWord);
        NewTreeNode node;
        node.record.kind = drive.root == Text("/") ? TreeNodeKind::SystemDrive : TreeNodeKind::Drive;
        node.record.name = DriveNodeText(drive).bytes();
        node.record.entry = static_cast<int>(driveRoots_.size());
        node.placeholder = HasSubFolders(drive.fsRoot);
        drives.push_back(std::move(node));
    }
    nodes_.Append(computerItem, drives);
    View().Expand(computerItem);
}

void DirectoryTree::BuildTreeRoots(bool noRestore)
{
    Text remembered;
    if (!noRestore)
        remembered = SelectedPath();
    nodes_.Clear();

    auto addRoot = [&](const Text& caption, TreeNodeKind kind, bool placeholder) {
        return nodes_.AppendOne(-1, NewTreeNode{{kind, caption.bytes(), 0}, placeholder});
    };
    addRoot(DesktopCaption(), TreeNodeKind::Desktop, HasSubFolders(TypedPathBytes(DesktopFolderPath())));
    if (!options_.hideHome)
        addRoot(HomeCaption(), TreeNodeKind::Home, HasSubFolders(TypedPathBytes(MyDocumentsPath())));
    AddDriveNodes(addRoot(ComputerCaption(), TreeNodeKind::Computer, false));
    if (!options_.hideSystemRoot)
        addRoot(SystemRootCaption(), TreeNodeKind::SystemRoot, true);
    if (!options_.hideVirtualRoot)
        addRoot(VirtualRootCaption(), TreeNodeKind::VirtualRoot, true);
    if (!options_.hideFtpRoot)
        addRoot(FtpRootCaption(), TreeNodeKind::FtpRoot, true);

    if (!remembered.empty())
        ExpandTreeToPath(remembered);
}

void DirectoryTree::TickSingleTreeNode(int item, bool startLoad, bool ensureVisible, bool select)
{
    if (item < 0)
        return;
    TreeItemControl& view = View();
    if (IsGroupingRootKind(nodes_.KindOf(item))) {
        view.SetChecked(item, false);
        return;
    }
    for (const int position : view.GetCheckedItems())
        view.SetChecked(position - 1, false);
    view.SetChecked(item, true);
    if (select)
        view.SelectItem(item);
    if (ensureVisible)
        view.EnsureVisible(item);
    if (startLoad)
        host_.StartListLoad(TickedFolderSources());
}

std::vector<Text> DirectoryTree::TickedFolderPaths()
{
    std::vector<Text> paths;
    for (const int position : View().GetCheckedItems()) {
        Text path = TreeNodePath(position - 1, true);
        if (!path.empty())
            paths.push_back(std::move(path));
    }
    return paths;
}

std::vector<ListSource> DirectoryTree::TickedFolderSources()
{
    std::vector<ListSource> sources;
    for (const int position : View().GetCheckedItems()) {
        Text path = TreeNodePath(position - 1, true);
        if (path.empty())
            continue;
        std::string fsPath = path.startsWith(Text("FTP")) ? std::string() : TreeNodeFsPath(position - 1);
        sources.emplace_back(std::move(path), std::move(fsPath));
    }
    return sources;
}

int DirectoryTree::SiteIndexOfTreeNode(int item)
{
    while (item >= 0 && nodes_.KindOf(item) != TreeNodeKind::Site)
        item = nodes_.ParentOf(item);
    if (item < 0)
        return -1;
    const int value = nodes_.EntryOf(item);
    if (value < 1 || value > static_cast<int>(data_.ftpSites.size()))
        return -1;
    return value - 1;
}

FtpSite DirectoryTree::SiteOfTreeNode(int item)
{
    const int index = SiteIndexOfTreeNode(item);
    return index < 0 ? FtpSite() : data_.ftpSites[index];
}

int DirectoryTree::FindRootNode(TreeNodeKind kind)
{
    for (const int root : nodes_.ChildrenOf(-1))
        if (nodes_.KindOf(root) == kind)
            return root;
    return -1;
}
