#pragma once
// The file list's commands wherever the user reaches them: the popup menus 选定 and 未选定, the
// list's keys and hover tips, a double-click on a row, the toolbar's list buttons and their
// arrows, the in-place rename, reading folder rows into the list (Enter, 读子列表, 返回上级), the
// path lists and the search by names (menu 功能 > 导入文本文件), and the export window.

#include "core/text/Text.h"

#include <QObject>

#include <functional>
#include <vector>

class BatchAreaController;
class BatchServices;
class ConfigStore;
class ExportListWindow;
class FileListCommands;
class FileListMenus;
class FileListModel;
class ListFilterController;
class ListLoader;
class ListViewController;
class MenuController;
class PathListCommands;
class QWidget;
class TreePaneController;

namespace Ui {
class MainWindow;
}

// The parts of the window the list's commands use.
struct ListCommandsParts {
    const TreePaneController& treePane;
    BatchAreaController& batchArea;
    const MenuController& menus;
    ListFilterController& filter;
    ListViewController& listView;  // 直接选择多个文件 puts the chosen paths into the list
    // The previewers' window for the current row (menu 查看内容).
    std::function<void()> previewCurrentRow;
};

class ListCommandsController : public QObject {
    Q_OBJECT
public:
    // `window` owns the commands, the menus and the windows they open.
    ListCommandsController(Ui::MainWindow& form, ConfigStore& store, BatchServices& services,
                           FileListModel& model, ListLoader& loader, ListCommandsParts parts,
                           QWidget* window);

    // The list's commands (copy, remove, open, delete, rename, ...) and its popup menus.
    FileListCommands& Commands() const { return *listCommands_; }
    FileListMenus& Menus() const { return *listMenus_; }
    // Path lists and the search by names (menu 功能 > 导入文本文件).
    PathListCommands& PathLists() const { return *pathLists_; }

    // F2 and the list's 重命名: the in-place edit of the current row's name; with several rows
    // selected, all of them are renamed by number when the edit ends (InlineRenameItems).
    void BeginRenameSelected();
    const std::vector<int>& InlineRenameItems() const;
    // 读子列表 (Enter, a double-click on a folder row): reads the selected folder rows into the
    // list (appending with Ctrl) and, for a single folder, lets the tree follow.
    void ReadSelectedFolders();
    // 返回上级 (Backspace): reads the parent folder when the first row is "..".
    void GoUpOneLevel();
    // 功能 > 导出... and the list menu's 高级..: the export window, not modal.
    ExportListWindow* OpenExportWindow();

private:
    void WireListMenus();
    void WirePathLists();
    // The toolbar's list buttons run the list's own commands; their arrows pop up its menus.
    void WireToolbarButtons();
    void PopupSelectionMenu();  // the sub-menu 选择操作 of the popup 未选定
    void PopupCopyMoreMenu();   // the sub-menu 复制更多 of the popup 选定
    void SyncTreeToSelectedFolder();

    Ui::MainWindow& ui_;
    ConfigStore& store_;
    BatchServices& services_;
    FileListModel& model_;
    ListLoader& loader_;
    ListCommandsParts parts_;
    QWidget* window_;
    FileListCommands* listCommands_ = nullptr;
    FileListMenus* listMenus_ = nullptr;
    PathListCommands* pathLists_ = nullptr;
};
