// The directory tree's node model against the tree control that shows it: both give every item
// number the same node through appends, removals and renames, and a folder's node keeps its name
// by its bytes, whatever they look like as a caption.
#include "browser/tree/DirectoryTree.h"
#include "browser/ui/tree/TreeViewDriver.h"
#include "platform/FsPath.h"
#include "support/TempDir.h"

#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

// A node named by its caption (folders: by the caption's bytes on disk).
NewTreeNode NodeNamed(TreeNodeKind kind, const char* caption, bool placeholder = false)
{
    const Text text = Text::FromUtf8(caption);
    return NewTreeNode{{kind, kind == TreeNodeKind::Folder ? text.ToFsName() : text.bytes(), 0}, placeholder};
}

// Every item number names the same node in the model and in the control (the control's captions
// are read without blanks around them).
void ExpectModelAndControlAgree(DirectoryTreeNodes& nodes, TreeViewDriver& driver)
{
    ASSERT_EQ(nodes.Count(), driver.GetCount());
    for (int n = 0; n < nodes.Count(); ++n) {
        SCOPED_TRACE(n);
        if (nodes.NameOf(n).find(' ') == std::string::npos) {
            EXPECT_EQ(nodes.CaptionOf(n), driver.GetItemText(n));
        }
        EXPECT_EQ(nodes.ParentOf(n), driver.GetParentItem(n));
        EXPECT_EQ(nodes.LevelOf(n), driver.GetIndentLevel(n));
        EXPECT_EQ(ImageOfKind(nodes.KindOf(n)), driver.GetItemImage(n));
    }
    EXPECT_EQ(nodes.ChildrenOf(-1), driver.GetChildItems(-1));
}

class NoLoads : public DirectoryTreeHost {
public:
    void StartListLoad(const std::vector<ListSource>&) override {}
};

}  // namespace

TEST(DirectoryTreeNodes, ModelAndControlNameTheSameNodeThroughEveryChange)
{
    QTreeWidget tree;
    TreeViewDriver driver;
    ASSERT_TRUE(driver.Attach(&tree));
    driver.EnableCheckBoxes();
    DirectoryTreeNodes nodes(driver);

    nodes.Append(
        -1, {NodeNamed(TreeNodeKind::Desktop, "桌面", true), NodeNamed(TreeNodeKind::Computer, "我的电脑"),
             NodeNamed(TreeNodeKind::VirtualRoot, "虚拟夹", true)});
    const int computer = nodes.ChildrenOf(-1)[1];
    nodes.Append(computer, {NodeNamed(TreeNodeKind::SystemDrive, "系统 (/)", true),
                            NodeNamed(TreeNodeKind::Drive, "U 盘 (/media/u)")});
    ExpectModelAndControlAgree(nodes, driver);
    EXPECT_TRUE(nodes.FirstChildIsPlaceholder(0));
    EXPECT_EQ(nodes.KindOf(1), TreeNodeKind::Placeholder);

    // Open the desktop: its placeholder goes, its folders come, one of them with a placeholder.
    nodes.RemoveChildren(0);
    nodes.Append(0, {NodeNamed(TreeNodeKind::Folder, "a", true), NodeNamed(TreeNodeKind::Folder, "b")});
    const int added = nodes.AppendOne(nodes.ChildrenOf(0)[0], NodeNamed(TreeNodeKind::Folder, "a1"));
    EXPECT_EQ(nodes.CaptionOf(added), Text("a1"));
    EXPECT_EQ(nodes.LevelOf(added), 3);
    ExpectModelAndControlAgree(nodes, driver);

    nodes.Remove(nodes.ChildrenOf(0)[0]);  // a, with its placeholder and a1
    nodes.Rename(nodes.ChildrenOf(0)[0], "b2");
    ExpectModelAndControlAgree(nodes, driver);
    EXPECT_EQ(driver.GetItemText(nodes.ChildrenOf(0)[0]), Text("b2"));

    EXPECT_FALSE(nodes.Remove(nodes.Count()));
    EXPECT_EQ(nodes.KindOf(-1), TreeNodeKind::None);
    EXPECT_EQ(nodes.KindOf(nodes.Count()), TreeNodeKind::None);
    nodes.Clear();
    EXPECT_EQ(nodes.Count(), 0);
    EXPECT_EQ(driver.GetCount(), 0);
}

// Folder names as they are on disk: not UTF-8 (GBK), blanks around the name, and folders named
// like the placeholder. Each node keeps the bytes, its path reaches the folder, and a "?" folder
// is a folder, not a node waiting to be read.
TEST(DirectoryTreeNodes, FolderNodesKeepTheirNamesByTheirBytes)
{
    TempDir dir;
    const std::string root = (dir / "names").string();
    const std::vector<std::string> names = {"\xce\xc4\xbc\xfe", " padded ", "?", "plain"};
    for (const std::string& name : names)
        std::filesystem::create_directories(std::filesystem::path(root) / name / "?");

    QTreeWidget tree;
    TreeViewDriver driver;
    ASSERT_TRUE(driver.Attach(&tree));
    DirectoryTreeNodes nodes(driver);
    DirectoryTreeData data;
    data.virtualFolders = {{Text::FromFsName(root), Text("names")}};
    TreeDisplayOptions options;
    NoLoads host;
    DirectoryTree model(nodes, data, options, host);
    model.BuildTreeRoots(true);
    const int virtualRoot = model.FindRootNode(TreeNodeKind::VirtualRoot);
    model.LoadNodeIfUnexpanded(virtualRoot);
    const int entry = nodes.ChildrenOf(virtualRoot).at(0);
    model.LoadNodeIfUnexpanded(entry);

    std::vector<std::string> found;
    for (const int child : nodes.ChildrenOf(entry)) {
        SCOPED_TRACE(nodes.NameOf(child));
        EXPECT_EQ(nodes.KindOf(child), TreeNodeKind::Folder);
        EXPECT_EQ(model.TreeNodeFsPath(child), JoinFsPath(root, nodes.NameOf(child)));
        model.LoadNodeIfUnexpanded(child);
        const std::vector<int> inner = nodes.ChildrenOf(child);
        ASSERT_EQ(inner.size(), 1u);
        EXPECT_EQ(nodes.KindOf(inner[0]), TreeNodeKind::Folder);
        EXPECT_FALSE(model.FirstChildIsPlaceholder(child)) << "read once, never again on the next opening";
        EXPECT_EQ(model.TreeNodeFsPath(inner[0]), JoinFsPath(JoinFsPath(root, nodes.NameOf(child)), "?"));
        found.push_back(nodes.NameOf(child));
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> expected = names;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
    ExpectModelAndControlAgree(nodes, driver);
}
