#pragma once
// The main window: hosts the directory tree pane, the file list, the function tree and the
// function panel and owns the tray icon. The subsystems are hosted here, not implemented here;
// the window's behaviour lives in its controllers (shell/ui/controllers), which it creates in
// order, owns and wires together.
//
// Life: the constructor is the creation handler (tree pane docked, tool tips, settings loaded,
// list wired, tray icon); the first showing lists the command-line paths or the start folder and
// shows the first-start notice once; closing saves the settings (Destroying follows).

#include "panels/ui/FunctionPanel.h"
#include "shell/ui/controllers/TreePaneController.h"

#include <QMainWindow>

#include <memory>

class BatchAreaController;
class BatchServices;
class ConfigStore;
class FileListModel;
class FunctionPanel;
class ItemPreview;
class LayoutController;
class ListCommandsController;
class ListFilterController;
class ListLoader;
class ListViewController;
class MainTrayIcon;
class MenuController;
class QAction;
class QLabel;
class QProgressBar;
class QTableView;
class QToolButton;
class QTreeWidget;
class QtBatchUi;
class QtDuplicatePromptHost;
class SettingsController;

namespace Ui {
class MainWindow;
}

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // The window's runs, undo, FTP access and previews use `services`, which outlives it.
    MainWindow(ConfigStore& store, BatchServices& services, QWidget* parent = nullptr);
    ~MainWindow() override;

    // --- The window's parts ---------------------------------------------------------------------
    // Pane 0 the current row, pane 1 its size, pane 2 the status text (ShowStatus).
    QLabel* StatusPane(int index) const;
    QTableView* FileList() const;
    QProgressBar* ProgressBar() const;
    QToolButton* StopButton() const;
    QTreeWidget* FunctionTree() const;
    FileListModel& ListModel() const { return *model_; }
    ListLoader& Loader() const { return *loader_; }
    // Created on the first column choice; nullptr before.
    FunctionPanel* Panel() const;
    QWidget* TreePane() const { return treePane_->Pane(); }
    // The docked directory tree window; nullptr once a stand-in replaced it.
    DirectoryTreeWindow* DirectoryTree() const { return treePane_->DirectoryTree(); }
    // The breadcrumb path bar with back, forward and up.
    PathBar& Path() const { return treePane_->Path(); }
    // The previewers of the list's current row.
    ItemPreview& Preview() const { return *preview_; }
    // A control or menu item of the form by its name.
    QAction* Action(const char* name) const;

    // --- The controllers ------------------------------------------------------------------------
    TreePaneController& TreePaneControl() const { return *treePane_; }
    BatchAreaController& BatchAreaControl() const { return *batchArea_; }
    LayoutController& LayoutControl() const { return *layout_; }
    MenuController& MenuControl() const { return *menus_; }
    ListFilterController& FilterControl() const { return *filter_; }
    SettingsController& SettingsControl() const { return *settings_; }
    ListViewController& ListViewControl() const { return *listView_; }
    ListCommandsController& ListCommandControl() const { return *listCommands_; }

    // Replaces the tree pane by another (its width is kept) and lays the window out again; the
    // pane becomes a child of the main window and lives as long as it.
    void DockDirectoryTree(DirectoryTreeSeam seam);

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

private:
    void CreateStatusPanes();
    void WireTaskClaimHooks();
    void SetMainWindowTooltips();
    void OnMainWindowDestroying();

    std::unique_ptr<Ui::MainWindow> ui;
    ConfigStore& store_;
    BatchServices& services_;
    QLabel* statusPanes_[3] = {};
    FileListModel* model_ = nullptr;
    ListLoader* loader_ = nullptr;
    std::unique_ptr<QtBatchUi> batchUi_;
    std::unique_ptr<QtDuplicatePromptHost> duplicateHost_;
    // The controllers, in the order they are created; they go (in reverse) before the form, so
    // none of them sees a control of a form that is gone.
    std::unique_ptr<TreePaneController> treePane_;
    std::unique_ptr<BatchAreaController> batchArea_;
    std::unique_ptr<LayoutController> layout_;
    std::unique_ptr<MenuController> menus_;
    std::unique_ptr<ListFilterController> filter_;
    std::unique_ptr<SettingsController> settings_;
    std::unique_ptr<ListViewController> listView_;
    std::unique_ptr<ListCommandsController> listCommands_;
    ItemPreview* preview_ = nullptr;
    MainTrayIcon* tray_ = nullptr;
    bool firstActivationDone_ = false;
    bool destroyingDone_ = false;
};
