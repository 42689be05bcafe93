#pragma once
// The popup menus of the file list: 选定 (a row is current) with its sub-menus 复制更多 and
// 更多功能, and 未选定 (no row). Their items start the list commands; the items that belong to
// other parts of the window come in as hooks, and an item whose hook is empty is not shown.
// Each action's object name is its caption's label ("复制名称", "Lnk 文件快捷指向").

#include "core/text/Text.h"

#include <QObject>

#include <functional>

class FileListCommands;
class QMenu;
class QPoint;
class QWidget;

struct FileListMenuHooks {
    std::function<void()> previewCurrentRow;     // 查看内容
    std::function<void()> readSelectedFolders;   // 读子列表
    std::function<void()> openExportWindow;      // 复制更多 > 高级..
    std::function<void()> editWebPageTitle;      // 更多功能 > 修改网页标题
    std::function<void()> loadTree;              // 读目录树
    std::function<void()> goUpOneLevel;          // 返回上级
    std::function<void()> newFile;               // 新建文件
    std::function<void()> newFolder;             // 新建文件夹
    std::function<void()> selectByFilter;        // 选择操作 > 过滤筛选
    std::function<void()> selectLocalOnly;       // 仅选本地
    std::function<void()> selectRemoteOnly;      // 仅选远程
    std::function<void()> findNextByFilter;      // 过滤定位
    std::function<void()> findPreviousByFilter;  // 向上定位
    // Keys only: Enter (as a double-click), F1, Ctrl+D (the tree's 定位).
    std::function<void()> activateCurrentRow;
    std::function<void()> openAbout;
    std::function<void()> locateTreeFolder;
    // The caption of 查看内容 for a row's lower-case extension ("" hides the item).
    std::function<Text(const Text& extension)> viewCaption;
};

class FileListMenus : public QObject {
    Q_OBJECT
public:
    FileListMenus(FileListCommands& commands, FileListMenuHooks hooks, QWidget* parent);

    const FileListMenuHooks& Hooks() const { return hooks_; }
    QMenu* SelectedMenu() const { return selected_; }
    QMenu* UnselectedMenu() const { return unselected_; }

    // OnListContextMenu: at a row (a position in the view's viewport), sets the items for the
    // current row and pops 选定 up; beside the rows, 未选定.
    void PopUp(const QPoint& viewportPosition);
    // Sets the items of 选定 for the current row (also called by PopUp).
    void PrepareSelectedMenu();

private:
    void BuildSelectedMenu();
    void BuildUnselectedMenu();

    FileListCommands& commands_;
    FileListMenuHooks hooks_;
    QMenu* selected_ = nullptr;
    QMenu* unselected_ = nullptr;
};
