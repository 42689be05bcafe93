#pragma once
// The directory tree's node menus: 本地 for local nodes, 远程 for FTP sites and remote folders,
// 特殊夹 for the roots 我的电脑, 系统夹, 虚拟夹 and 远程夹. Each is prepared for the selected node
// (which items are shown and enabled) before it pops up, and the tree's keys run the same
// commands when the item is shown and enabled (the shortcuts the menus show are only texts).

#include <QObject>

class DirectoryTreeWindow;
class QAction;
class QMenu;
class TreeNodeCommands;

class TreeNodeMenus : public QObject {
    Q_OBJECT
public:
    TreeNodeMenus(DirectoryTreeWindow& window, TreeNodeCommands& commands, QMenu* treeMenu);

    // Prepares the menu of the node and returns it (nullptr for no node).
    QMenu* PrepareMenu(int node);
    // The right button on a node: the node's menu at the mouse.
    void ShowTreeItemMenu(int node);
    // The right button on free space: the menu 目录树.
    void ShowTreeMenu();
    // Runs the command of the key for the selected node; false when the key has none.
    bool OnTreeKeyDown(int key);

private:
    void BuildLocalMenu();
    void BuildRemoteMenu();
    void BuildRootMenu();
    void ExtendTreeMenu(QMenu* treeMenu);
    void UpdateLocalTreeMenu(int node);
    void UpdateRemoteTreeMenu(int node);
    void UpdateRootMenu(int node);
    // The action named `name` of the menu, or of its sub-menus.
    QAction* Item(QMenu* menu, const char* name) const;
    // Runs the action when it is shown and enabled.
    static bool RunIfOffered(QAction* action);

    DirectoryTreeWindow& window_;
    TreeNodeCommands& commands_;
    QMenu* local_ = nullptr;
    QMenu* remote_ = nullptr;
    QMenu* roots_ = nullptr;
    QMenu* treeMenu_ = nullptr;
};
