#pragma once
// The main window: hosts the directory tree pane, the file list, the function tree and the
// function panel, lays them out by code, keeps their settings between runs and owns the tray
// icon. The subsystems are hosted here, not implemented here.
//
// Life: the constructor is the creation handler (tree pane docked, tool tips, settings loaded,
// list wired, tray icon); the first showing lists the command-line paths or the start folder and
// shows the first-start notice once; closing saves the settings (Destroying follows).

#include "browser/list/ListOptions.h"
#include "browser/ui/list/SelectRowsByRule.h"
#include "core/text/Text.h"
#include "panels/ui/FunctionPanel.h"
#include "shell/MainLayoutGeometry.h"
#include "shell/MainTexts.h"

#include <QMainWindow>
#include <QPointer>
#include <QSize>

#include <functional>
#include <memory>
#include <vector>

class BatchServices;
class ConfigStore;
class DirectoryTreeWindow;
class ExportListWindow;
class ExtendedFilter;
class ExtendedFilterWindow;
class FileListCommands;
class FileListMenus;
class PathListCommands;
class FileListModel;
class ItemPreview;
class ListLoader;
class ListRowDragging;
class ListSortControls;
class MainTrayIcon;
class PathBar;
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QProgressBar;
class QTableView;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QtBatchUi;
class QtDuplicatePromptHost;
class TreeViewDriver;

namespace Ui {
class MainWindow;
}

// What the window needs of the directory tree pane: the directory tree window, docked at creation;
// tests may dock a stand-in through DockDirectoryTree.
struct DirectoryTreeSeam {
    QWidget* window = nullptr;  // docked at the left; its width is the pane's width
    // ExpandTreeToPath: select (and tick) the node of a local path.
    std::function<void(const Text& path)> expandToPath;
    // The first showing without command-line paths: select the start folder when none is
    // selected, tick the selected node and load it.
    std::function<void()> loadStartFolder;
};

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // The window's runs, undo, FTP access and previews use `services`, which outlives it.
    MainWindow(ConfigStore& store, BatchServices& services, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Pane 0 the current row, pane 1 its size, pane 2 the status text (ShowStatus).
    QLabel* StatusPane(int index) const;
    QTableView* FileList() const;
    QProgressBar* ProgressBar() const;
    QToolButton* StopButton() const;
    QTreeWidget* FunctionTree() const;
    TreeViewDriver& FunctionTreeDriver() const { return *functionTreeDriver_; }
    FileListModel& ListModel() const { return *model_; }
    ListLoader& Loader() const { return *loader_; }
    // Created on the first column choice; nullptr before.
    FunctionPanel* Panel() const { return functionPanel_; }
    QWidget* TreePane() const { return tree_.window; }
    // The docked directory tree window; nullptr once a stand-in replaced it.
    DirectoryTreeWindow* DirectoryTree() const { return directoryTree_; }
    // A control or menu item of the form by its name.
    QAction* Action(const char* name) const;
    // Dragging the list's rows to another place (its mouse state is shared with the hover tips).
    ListRowDragging& RowDragging() const { return *rowDragging_; }
    // The breadcrumb path bar with back, forward and up.
    PathBar& Path() const { return *pathBar_; }
    // The previewers of the list's current row.
    ItemPreview& Preview() const { return *preview_; }
    // The list's commands (copy, remove, open, delete, rename, ...) and its popup menus.
    FileListCommands& ListCommands() const { return *listCommands_; }
    FileListMenus& ListMenus() const { return *listMenus_; }
    // Path lists and the search by names (menu 功能 > 导入文本文件).
    PathListCommands& PathLists() const { return *pathLists_; }

    // Replaces the tree pane by another (its width is kept); the pane becomes a child of the main
    // window and lives as long as it.
    void DockDirectoryTree(DirectoryTreeSeam seam);

    // --- Layout ---------------------------------------------------------------------------------
    void LayoutMainWindow();
    void ToggleToolbar();
    void ToggleLeftExpander();
    void ToggleRightExpander();
    void ToggleBottomExpander();
    void OnTopSplitterMoved(int position);
    void OnLeftSplitterMoved(int position);
    void OnRightSplitterMoved(int position);
    const MainLayout& Layout() const { return layout_; }

    // --- Columns --------------------------------------------------------------------------------
    // Shows the panel of the function tree's current item (a group item passes to its first
    // column); nothing while the batch area is off.
    void ShowColumnPanel(bool relayout = false);
    void ToggleBatchArea();
    // The item chosen by the user (mouse or keyboard).
    void OnFunctionTreeChanged(int reason);
    int CurrentFunctionItem() const;
    void SetCurrentFunctionItem(int index);

    // --- Settings ---------------------------------------------------------------------------------
    // Loads (false) or saves (true) every setting of the main window.
    void MainWindowSettings(bool save);
    ListLoadOptions ReadListOptions() const;
    ListColumnFlags ColumnFlagsFromMenus() const;
    void ApplyFilterEngineChoice(bool announce);
    void UpdateFilterControls();
    void UpdateSendToShortcut();
    void ListImageList();

    // --- The file list ----------------------------------------------------------------------------
    // Puts paths into the list on the UI thread (command line, multiple-file choice).
    void AddPathsToList(const std::vector<Text>& paths, bool locateFirst, bool keepFilter);
    // One dropped file; the last of a drop (index == count) fills the list.
    void OnFilesDropped(int count, int index, const Text& path, const Text& extension);
    // The header's right click: the sort popup for that column.
    void ShowSortPopup(int column);
    int SortHeaderColumn() const { return sortHeaderColumn_; }
    // Header clicks and the sort popup's kinds (SortByHeader, OnSortKindSelected).
    ListSortControls& SortControls() const { return *sortControls_; }

    // --- The file browser's tools (MainWindowBrowserTools.cpp) -----------------------------------
    // Filter engine 5's window: made on first use, then shown again.
    ExtendedFilterWindow* ShowExtendedFilterWindow();
    void HideExtendedFilterWindow();
    ExtendedFilterWindow* ExtendedFilterWindowIfMade() const { return extendedFilter_; }
    // The window's tests as a filter for one load or selection; nullptr before the window is made.
    std::shared_ptr<const ExtendedFilter> ExtendedFilterSnapshot() const;
    // The selection commands (选择操作 and their keys).
    void SelectListRows(SelectionRule rule, bool backwards = false);
    // 功能 > 导出... and the list menu's 高级..: the export window, not modal.
    ExportListWindow* OpenExportWindow();

    // --- Commands -------------------------------------------------------------------------------
    // F2 and the list's 重命名: the in-place edit of the current row's name; with several rows
    // selected, all of them are renamed by number when the edit ends (InlineRenameItems).
    void BeginRenameSelected();
    const std::vector<int>& InlineRenameItems() const;
    // 读子列表 (Enter, a double-click on a folder row): reads the selected folder rows into the
    // list (appending with Ctrl) and, for a single folder, lets the tree follow.
    void ReadSelectedFolders();
    // 返回上级 (Backspace): reads the parent folder when the first row is "..".
    void GoUpOneLevel();
    // The 求助 button: the contact page set under [帮助] 求助页面 when there is one, else the
    // offer of the help pages that ship with the program (HelpOfferText).
    void AskForHelp();
    static Text HelpOfferText();

public slots:
    // The file list's commands that toolbar buttons and arrows run. The list's handlers connect
    // to these; until then they do nothing.
    void OnMenuOpenItems();
    void OnMenuLocateInExplorer();
    void OnMenuDeleteItems();
    void OnMenuMoveTo();
    void OnMenuCopyTo();
    void OnMenuInvertSelection();
    void PopupSelectionMenu();  // the sub-menu 选择操作 of the popup 未选定
    void OnMenuCopyPaths();
    void PopupCopyMoreMenu();  // the sub-menu 复制更多 of the popup 选定
    void OnMenuRemoveItems();
    void OnMenuClearList();

public:
    // The first showing (done once; also callable by tests).
    void OnMainWindowFirstActivated();
    bool FirstActivationDone() const { return firstActivationDone_; }

signals:
    // Emitted once, right before the window is destroyed, after the settings were saved.
    void Destroying();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Creation, in the order the handler runs it.
    void CreateStatusPanes();
    void WireTaskClaimHooks();
    void CreateDirectoryTreePane();
    void GoToTypedPath();
    void CreatePathBar();
    // Deletes the tree nodes of local folders that no longer exist (after an undo removed them).
    void DropNodesOfRemovedFolders();
    void SyncTreeToSelectedFolder();
    void SetMainWindowTooltips();
    void WireFileList();
    // The list's popup menus, keys and in-place rename (MainWindowListCommands.cpp).
    void WireListCommands();
    void WireLayoutControls();
    void WireMenus();
    void WireCommands();
    void FillFunctionTree();
    void EnsureFunctionPanel();
    // The 属性 panel, once made, shows the attributes of the list's current local row.
    void MirrorRowAttributes();
    // The real bytes of the list's current row; empty for none or an FTP row.
    std::string CurrentLocalRowPath() const;
    void OnMainWindowDestroying();
    void PlaceStatusControls();
    MainLayoutInput CurrentLayoutInput() const;
    void HideSortPopupOnBlur(QWidget* now);

    // Settings by section (MainWindowSettings.cpp).
    void SaveSettingsSections();
    void LoadSettingsSections();
    void LoadFilterSection();
    void SaveFilterSection();
    void LoadLayoutSection();
    void SaveLayoutSection();

    // Menu handlers that change a setting (MainWindowMenus.cpp).
    void EditTypes(Text MainTexts::*field, const Text& defaultText, const Text& heading);
    void SelectIconSize(QAction* chosen);
    void SelectGenreLanguage(QAction* chosen);
    void SelectMp3Order(QAction* chosen);
    void OnColumnMenuToggled();
    int GenreLanguage() const;

    std::unique_ptr<Ui::MainWindow> ui;
    ConfigStore& store_;
    BatchServices& services_;
    QLabel* statusPanes_[3] = {};
    FileListModel* model_ = nullptr;
    ListLoader* loader_ = nullptr;
    DirectoryTreeSeam tree_;
    DirectoryTreeWindow* directoryTree_ = nullptr;  // owned by the client area as the tree pane
    QPointer<FunctionPanel> functionPanel_;
    std::vector<QTreeWidgetItem*> treeItems_;  // by item index
    MainLayout layout_;
    MainTexts texts_ = MainTexts::Defaults();
    MainTrayIcon* tray_ = nullptr;
    PathBar* pathBar_ = nullptr;
    ListRowDragging* rowDragging_ = nullptr;
    ItemPreview* preview_ = nullptr;
    FileListCommands* listCommands_ = nullptr;
    FileListMenus* listMenus_ = nullptr;
    PathListCommands* pathLists_ = nullptr;
    std::unique_ptr<QtBatchUi> batchUi_;
    std::unique_ptr<QtDuplicatePromptHost> duplicateHost_;
    std::unique_ptr<TreeViewDriver> functionTreeDriver_;
    std::vector<Text> droppedPaths_;
    int sortHeaderColumn_ = 0;
    ListSortControls* sortControls_ = nullptr;
    ExtendedFilterWindow* extendedFilter_ = nullptr;
    bool firstActivationDone_ = false;
    bool destroyingDone_ = false;
    bool fillingTree_ = false;      // the program sets the tree's current item (reason 2)
    int historySubscription_ = -1;  // the undo history's changes, until the window goes
    // The size the settings' fit to the screen gave the window (none when it was left alone), and
    // whether it filled the screen (a first start).
    struct ScreenFit {
        QSize size;
        bool fill = false;
    } screenFit_;
};
