// The commands of the menu 本地: local folders, drives, special folders and virtual folders.
#include "browser/tree/NewFolderName.h"
#include "browser/tree/SubFolders.h"
#include "browser/tree/TreeNodeKind.h"
#include "browser/ui/tree/DirectoryTreeWindow.h"
#include "browser/ui/tree/TreeNodeCommands.h"
#include "browser/ui/tree/TreeViewDriver.h"
#include "core/RunState.h"
#include "core/services/Messages.h"
#include "core/text/PathParts.h"
#include "platform/FileOps.h"
#include "platform/FsPath.h"
#include "platform/ShellOpen.h"
#include "platform/Trash.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTreeWidget>

TreeNodeCommands::TreeNodeCommands(DirectoryTreeWindow& window) : QObject(&window), window_(window) {}

int TreeNodeCommands::SelectedNode() const
{
    return window_.Driver().GetSelectedItem();
}

bool TreeNodeCommands::RefusedWhileRunning() const
{
    if (!window_.TaskHoldsRun())
        return false;
    ShowMessage(TaskHoldsRunMessage());
    return true;
}

void TreeNodeCommands::OpenLocalNode()
{
    const int node = SelectedNode();
    if (node >= 0)
        platform::ShellOpen(window_.Model().TreeNodeFsPath(node));  // a folder: opened, never run
}

void TreeNodeCommands::LocateLocalNode()
{
    const int node = SelectedNode();
    if (node >= 0)
        platform::OpenInExplorer(window_.Model().TreeNodeFsPath(node));
}

void TreeNodeCommands::BeginRename()
{
    const int node = SelectedNode();
    if (node < 0 || RefusedWhileRunning())
        return;
    window_.TreeControl()->editItem(window_.Driver().ItemOf(node));
}

void TreeNodeCommands::CreateLocalFolder()
{
    const int node = SelectedNode();
    if (node < 0 || RefusedWhileRunning())
        return;
    DirectoryTree& model = window_.Model();
    const std::string base = model.TreeNodeFsPath(node);
    const std::string name = FreeNewFolderName(base);
    model.LoadNodeIfUnexpanded(node);
    if (platform::MakeFolder(JoinFsPath(base, name)) != 0) {
        ShowMessage("创建目录失败！请确保磁盘可写。"_t);
        return;
    }
    // The user names the folder at once; the edit renames it on disk.
    AddFolderNodeAndEdit(node, Text::FromFsName(name));
}

void TreeNodeCommands::AddFolderNodeAndEdit(int node, const Text& caption)
{
    TreeViewDriver& driver = window_.Driver();
    // A folder of an FTP site is named by the server's text; a local one by its bytes on disk.
    const bool remote = window_.Model().TreeNodePath(node).startsWith(Text("FTP"));
    const TreeNodeRecord record = remote ? TreeNodeRecord{TreeNodeKind::RemoteFolder, caption.bytes(), 0}
                                         : TreeNodeRecord{TreeNodeKind::Folder, caption.ToFsName(), 0};
    const int child = window_.Nodes().AppendOne(node, NewTreeNode{record, false, true});
    driver.Expand(node);
    driver.SelectItem(child);
    driver.EnsureVisible(child);
    window_.TreeControl()->editItem(driver.ItemOf(child));
}

void TreeNodeCommands::DeleteLocalFolder()
{
    const int node = SelectedNode();
    if (node < 0 || RefusedWhileRunning())
        return;
    DirectoryTreeNodes& nodes = window_.Nodes();
    const Text question = "确定要删除文件夹<"_t + nodes.CaptionOf(node) + ">到回收站吗？"_t;
    if (ShowMessage(question, kButtonsOkCancel) != kButtonOk)
        return;
    // Only to the trash: when the folder cannot go there it stays, and so does its node.
    if (MoveToTrash(window_.Model().TreeNodeFsPath(node)))
        nodes.Remove(node);
}

void TreeNodeCommands::RemoveVirtualFolder()
{
    const int node = SelectedNode();
    DirectoryTreeData& data = window_.Model().Data();
    DirectoryTreeNodes& nodes = window_.Nodes();
    const int value = nodes.EntryOf(node);
    if (node < 0 || value < 1 || value > static_cast<int>(data.virtualFolders.size()))
        return;
    VirtualFolder& folder = data.virtualFolders[static_cast<size_t>(value - 1)];
    const Text question =
        "确定要移除虚拟子夹<"_t + nodes.CaptionOf(node) + ">吗？\r\n\r\n虚拟子夹对应路径："_t + folder.path +
        "\r\n\r\n注：此操作不是删除虚拟子夹对应的文件夹，而仅是移除该项目在目录树中的显示而已"_t;
    if (ShowMessage(question, kButtonsOkCancel) != kButtonOk)
        return;
    folder.path = Text();  // the next refresh of 虚拟夹 drops it
    nodes.Remove(node);
}

void TreeNodeCommands::CopyNodeName()
{
    const int node = SelectedNode();
    if (node >= 0)
        QGuiApplication::clipboard()->setText(window_.Nodes().CaptionOf(node).toQString());
}

void TreeNodeCommands::CopyNodePath()
{
    const int node = SelectedNode();
    if (node >= 0)  // an FTP node's path carries its address only
        QGuiApplication::clipboard()->setText(window_.Model().TreeNodePath(node).toQString());
}

void TreeNodeCommands::RefreshNode()
{
    const int node = SelectedNode();
    if (node >= 0)
        window_.Model().RefreshTreeNode(node);
}

void TreeNodeCommands::TickChildNodes()
{
    const int node = SelectedNode();
    if (node < 0)
        return;
    // A node never opened holds only its placeholder: its folders are read first.
    window_.Model().LoadNodeIfUnexpanded(node);
    DirectoryTreeNodes& nodes = window_.Nodes();
    for (const int child : nodes.ChildrenOf(node))
        if (nodes.KindOf(child) != TreeNodeKind::Placeholder)
            window_.Driver().SetChecked(child, true);
}

void TreeNodeCommands::AddToVirtualFolders()
{
    const int node = SelectedNode();
    if (node < 0)
        return;
    DirectoryTree& model = window_.Model();
    TreeViewDriver& driver = window_.Driver();
    const Text path = model.TreeNodePath(node);
    const Text name = PathNamePart(path, true);
    const int root = model.FindRootNode(TreeNodeKind::VirtualRoot);
    if (root >= 0)
        model.LoadNodeIfUnexpanded(root);  // before the new entry, so that it is shown once
    model.Data().virtualFolders.push_back(VirtualFolder{path, name});
    if (root < 0)
        return;
    const int count = static_cast<int>(model.Data().virtualFolders.size());
    const bool hasSubFolders = HasSubFolders(model.TreeNodeFsPath(node));
    const int entry = window_.Nodes().AppendOne(
        root, NewTreeNode{{TreeNodeKind::VirtualFolder, name.bytes(), count}, hasSubFolders});
    driver.Expand(root);
    driver.EnsureVisible(entry);
    driver.SelectItem(entry);
    window_.TreeControl()->editItem(driver.ItemOf(entry));
}
