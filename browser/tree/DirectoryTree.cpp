// The node model: roots, node paths, ticks and the drive nodes.
#include "browser/tree/DirectoryTree.h"

#include "browser/tree/SpecialFolders.h"
#include "browser/tree/SubFolders.h"
#include "browser/tree/TreeItemData.h"
#include "browser/tree/TreeNodeKind.h"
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

DirectoryTree::DirectoryTree(TreeItemControl& tree, DirectoryTreeData& data, TreeDisplayOptions& options,
                             DirectoryTreeHost& host, FtpBackend* ftp)
    : tree_(tree), data_(data), options_(options), host_(host), ftp_(ftp)
{
}

Text DirectoryTree::DriveRootOfNode(int item)
{
    const int value = tree_.GetItemData(item);
    if (value >= 1 && value <= static_cast<int>(driveRoots_.size()))
        return driveRoots_[value - 1];
    return DriveOfNodeText(tree_.GetItemText(item));
}

Text DirectoryTree::DriveKindWordOfNode(int item)
{
    const int value = tree_.GetItemData(item);
    if (!IsDriveImage(tree_.GetItemImage(item)) || value < 1 ||
        value > static_cast<int>(driveKindWords_.size()))
        return Text();
    return driveKindWords_[value - 1];
}

Text DirectoryTree::TreeNodePath(int item, bool withCredentials)
{
    if (item < 0)
        return Text();
    const int image = tree_.GetItemImage(item);
    const int value = tree_.GetItemData(item);
    using namespace tree_image;
    switch (image) {
        case kDesktop:
            return DesktopFolderPath();
        case kHome:
            return MyDocumentsPath();
        case kComputer:
        case kSystemRoot:
        case kVirtualRoot:
        case kFtpRoot:
            return tree_.GetItemText(item);
        case kDrive:
        case kSystemDrive:
            return DriveRootOfNode(item);
        case kEntry: {
            const int parentImage = tree_.GetItemImage(tree_.GetParentItem(item));
            if (parentImage == kSystemRoot && value >= 1 &&
                value <= static_cast<int>(data_.specialFolderPaths.size()))
                return data_.specialFolderPaths[value - 1];
            if (parentImage == kVirtualRoot && value >= 1 &&
                value <= static_cast<int>(data_.virtualFolders.size()))
                return data_.virtualFolders[value - 1].path;
            return Text();
        }
        case kSite: {
            if (value < 1 || value > static_cast<int>(data_.ftpSites.size()))
                return Text();
            const FtpSite& site = data_.ftpSites[value - 1];
            return Text("FTP://") + (withCredentials ? FtpSiteKey(site) : site.address);
        }
        default:
            break;
    }
    // A folder: the captions up to the first ancestor of another kind, joined by "/".
    Text relative = tree_.GetItemText(item);
    int parent = tree_.GetParentItem(item);
    while (parent >= 0 && IsFolderImage(tree_.GetItemImage(parent))) {
        relative = tree_.GetItemText(parent) + Text("/") + relative;
        parent = tree_.GetParentItem(parent);
    }
    if (parent < 0)
        return relative;
    return JoinTreePath(TreeNodePath(parent, withCredentials), relative);
}

std::string DirectoryTree::TreeNodeFsPath(int item)
{
    if (item < 0 || !IsFolderImage(tree_.GetItemImage(item)))
        return TreeNodePath(item).ToFsName();
    std::string relative = tree_.GetItemFsName(item);
    int parent = tree_.GetParentItem(item);
    while (parent >= 0 && IsFolderImage(tree_.GetItemImage(parent))) {
        relative = tree_.GetItemFsName(parent) + "/" + relative;
        parent = tree_.GetParentItem(parent);
    }
    if (parent < 0)
        return relative;
    return JoinFsPath(TreeNodePath(parent).ToFsName(), relative);
}

void DirectoryTree::AddDriveNodes(int computerItem)
{
    driveRoots_.clear();
    driveKindWords_.clear();
    std::vector<TreeItemSpec> specs;
    for (const DriveInfo& drive : ListLogicalDrives()) {
        driveRoots_.push_back(drive.root);
        driveKindWords_.push_back(drive.kindWord);
        TreeItemSpec spec;
        spec.caption = DriveNodeText(drive);
        spec.image = spec.selectedImage =
            drive.root == Text("/") ? tree_image::kSystemDrive : tree_image::kDrive;
        spec.value = static_cast<int>(driveRoots_.size());
        spec.placeholder = HasSubFolders(drive.root.ToFsName());
        specs.push_back(std::move(spec));
    }
    tree_.InsertItems(computerItem, specs);
    tree_.Expand(computerItem);
}

void DirectoryTree::BuildTreeRoots(bool noRestore)
{
    Text remembered;
    if (!noRestore)
        remembered = SelectedPath();
    tree_.DeleteAllItems();

    auto addRoot = [&](const Text& caption, int image, bool placeholder) {
        TreeItemSpec spec{caption, image, image, 0, placeholder};
        return tree_.InsertItem(-1, spec);
    };
    addRoot(DesktopCaption(), tree_image::kDesktop, HasSubFolders(DesktopFolderPath().ToFsName()));
    if (!options_.hideHome)
        addRoot(HomeCaption(), tree_image::kHome, HasSubFolders(MyDocumentsPath().ToFsName()));
    AddDriveNodes(addRoot(ComputerCaption(), tree_image::kComputer, false));
    if (!options_.hideSystemRoot)
        addRoot(SystemRootCaption(), tree_image::kSystemRoot, true);
    if (!options_.hideVirtualRoot)
        addRoot(VirtualRootCaption(), tree_image::kVirtualRoot, true);
    if (!options_.hideFtpRoot)
        addRoot(FtpRootCaption(), tree_image::kFtpRoot, true);

    if (!remembered.empty())
        ExpandTreeToPath(remembered);
}

void DirectoryTree::TickSingleTreeNode(int item, bool startLoad, bool ensureVisible, bool select)
{
    if (item < 0)
        return;
    if (IsGroupingRootImage(tree_.GetItemImage(item))) {
        tree_.SetChecked(item, false);
        return;
    }
    for (const int position : tree_.GetCheckedItems())
        tree_.SetChecked(position - 1, false);
    tree_.SetChecked(item, true);
    if (select)
        tree_.SelectItem(item);
    if (ensureVisible)
        tree_.EnsureVisible(item);
    if (startLoad)
        host_.StartListLoad(TickedFolderSources());
}

std::vector<Text> DirectoryTree::TickedFolderPaths()
{
    std::vector<Text> paths;
    for (const int position : tree_.GetCheckedItems()) {
        Text path = TreeNodePath(position - 1, true);
        if (!path.empty())
            paths.push_back(std::move(path));
    }
    return paths;
}

std::vector<ListSource> DirectoryTree::TickedFolderSources()
{
    std::vector<ListSource> sources;
    for (const int position : tree_.GetCheckedItems()) {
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
    while (item >= 0 && tree_.GetItemImage(item) != tree_image::kSite)
        item = tree_.GetParentItem(item);
    if (item < 0)
        return -1;
    const int value = tree_.GetItemData(item);
    if (value < 1 || value > static_cast<int>(data_.ftpSites.size()))
        return -1;
    return value - 1;
}

FtpSite DirectoryTree::SiteOfTreeNode(int item)
{
    const int index = SiteIndexOfTreeNode(item);
    return index < 0 ? FtpSite() : data_.ftpSites[index];
}

int DirectoryTree::FindTreeItemByImage(int level, int image)
{
    // Roots are few: look at them directly instead of reading the whole tree.
    if (level == 1) {
        for (const int root : tree_.GetChildItems(-1))
            if (tree_.GetItemImage(root) == image)
                return root;
        return -1;
    }
    TreeItemData items;
    items.Load(tree_.GetItemDataBytes());
    std::vector<int> numbers;
    items.FindItemsAtLevel(numbers, level);
    for (const int n : numbers)
        if (tree_.GetItemImage(n) == image)
            return n;
    return -1;
}
