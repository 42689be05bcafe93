// Finding a local path in the tree: the node is found from the selected node when it is near,
// else from the desktop, the home root or the drive that holds the path; only the nodes on the
// way down are read.
#include "browser/tree/DirectoryTree.h"

#include "browser/tree/SpecialFolders.h"
#include "browser/tree/SubFolders.h"
#include "browser/tree/TreeNodeKind.h"
#include "core/files/FolderNaming.h"
#include "core/files/TypedPathBytes.h"
#include "core/services/Messages.h"
#include "core/text/FtpPathText.h"
#include "core/text/PathParts.h"
#include "core/text/TextFiles.h"
#include "platform/FsPath.h"

#include <sys/stat.h>

namespace {

// The non-empty "/"-separated parts of the text.
std::vector<Text> SplitSegments(const Text& rest)
{
    std::vector<Text> segments;
    size_t from = 0;
    const std::string& bytes = rest.bytes();
    while (from <= bytes.size()) {
        size_t slash = bytes.find('/', from);
        if (slash == std::string::npos)
            slash = bytes.size();
        if (slash > from)
            segments.push_back(rest.substr(from, slash - from));
        from = slash + 1;
    }
    return segments;
}

// Whether `path` lies strictly below `folder`; `rest` gets the part after it.
bool IsBelow(const Text& path, const Text& folder, Text* rest = nullptr)
{
    if (folder.empty() || !path.startsWith(folder) || path.size() <= folder.size())
        return false;
    const bool rootFolder = folder.bytes().back() == '/';
    if (!rootFolder && path.at(folder.size()) != '/')
        return false;
    if (rest)
        *rest = path.substr(folder.size());
    return true;
}

bool IsSameOrBelow(const Text& path, const Text& folder, Text* rest)
{
    if (path == folder) {
        *rest = Text();
        return true;
    }
    return IsBelow(path, folder, rest);
}

}  // namespace

int DirectoryTree::FindChildByCaption(int node, const Text& caption)
{
    // A name is its bytes; one that is not UTF-8 (a name in GBK) is typed as it shows.
    const std::string name = caption.ToFsName();
    for (const int child : nodes_.ChildrenOf(node))
        if (nodes_.NameOf(child) == name)
            return child;
    for (const int child : nodes_.ChildrenOf(node))
        if (nodes_.KindOf(child) == TreeNodeKind::Folder && nodes_.CaptionOf(child) == caption)
            return child;
    return -1;
}

int DirectoryTree::DescendToPath(const std::vector<Text>& segments, int node, Text base)
{
    for (const Text& segment : segments) {
        base = JoinTreePath(base, segment);
        const std::string fsBase = TypedPathBytes(base);
        struct stat info {};
        if (::lstat(fsBase.c_str(), &info) != 0) {
            host_.Beep();
            break;
        }
        if (FirstChildIsPlaceholder(node)) {
            nodes_.Remove(node + 1);
            FillSubFolders(node);
        }
        int child = FindChildByCaption(node, segment);
        if (child < 0) {
            ShowStatus("此路径被设置不可见，兹临时显示："_t + base);
            const bool hasSubFolders = HasSubFolders(fsBase);
            child = nodes_.AppendOne(
                node, NewTreeNode{{TreeNodeKind::Folder, SplitFsPath(fsBase).second, 0,
                                   NamingForName(SplitFsPath(fsBase).first, SplitFsPath(fsBase).second)},
                                  hasSubFolders,
                                  true});
        }
        node = child;
    }
    return node;
}

// The start node for a path that is not near the selected node: the desktop, the home root or
// the drive that holds it. `base` gets the start node's path; -1 when the path has no place.
int DirectoryTree::RootOfPath(const Text& path, Text& base)
{
    Text rest;
    const Text desktop = DesktopFolderPath();
    if (IsSameOrBelow(path, desktop, &rest)) {
        base = desktop;
        return FindRootNode(TreeNodeKind::Desktop);
    }
    const Text home = MyDocumentsPath();
    if (!options_.hideHome && IsSameOrBelow(path, home, &rest)) {
        base = home;
        return FindRootNode(TreeNodeKind::Home);
    }
    // The drive whose mount point is the longest one holding the path.
    const int computer = FindRootNode(TreeNodeKind::Computer);
    int best = -1;
    for (const int drive : nodes_.ChildrenOf(computer)) {
        const Text root = DriveRootOfNode(drive);
        if (PathIsOnDrive(path, root) && (best < 0 || root.size() > base.size())) {
            best = drive;
            base = root;
        }
    }
    return best;
}

bool DirectoryTree::ExpandTreeToPath(Text path, bool noTick)
{
    if (IsFtpPath(path))
        return false;
    if (path.size() > 1 && path.bytes().back() == '/')
        path.bytes().pop_back();

    const int selected = View().GetSelectedItem();
    const Text selectedPath = TreeNodePath(selected);
    int target = -1;
    int start = -1;
    Text base;
    std::vector<Text> segments;
    Text rest;

    if (selected >= 0 && path == selectedPath) {
        target = selected;
    } else if (selected >= 0 && IsBelow(path, selectedPath, &rest)) {
        start = selected;
        base = selectedPath;
        segments = SplitSegments(rest);
    } else if (selected >= 0 && IsBelow(selectedPath, path) &&
               nodes_.KindOf(selected) != TreeNodeKind::Desktop &&
               nodes_.KindOf(selected) != TreeNodeKind::Home) {
        for (int up = nodes_.ParentOf(selected); up >= 0; up = nodes_.ParentOf(up)) {
            if (TreeNodePath(up) == path) {
                target = up;
                break;
            }
        }
        if (target < 0) {
            View().SelectItem(-1);
            return ExpandTreeToPath(path, noTick);
        }
    } else if (selected >= 0 && nodes_.LevelOf(selected) >= 3 &&
               PathFolderPart(path, true) == TreeNodePath(nodes_.ParentOf(selected))) {
        start = nodes_.ParentOf(selected);
        base = PathFolderPart(path, true);
        segments = {PathNamePart(path, true)};
    } else {
        start = RootOfPath(path, base);
        if (start < 0 || !PathExists(base))
            return false;
        Text below;
        IsSameOrBelow(path, base, &below);
        segments = SplitSegments(below);
    }

    if (target < 0)
        target = segments.empty() ? start : DescendToPath(segments, start, base);
    if (target < 0)
        return false;
    View().SelectItem(target);
    View().EnsureVisible(target);
    if (!noTick)
        TickSingleTreeNode(target);
    return true;
}
