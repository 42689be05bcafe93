#pragma once
// The directory tree window 新版目录树: the tree control 树型框 over the node model, its events
// (selection, ticks, expansion, in-place renames, hover tips) and its settings.
//
// The main window creates it inside its left pane, connects SelectedPathChanged to its path box
// and breadcrumb, installs the load handler (the list loader) and binds 读目录树 to
// LoadTickedFolders(). The command line must be read before the window is created: paths given
// there keep the remembered folder from being selected at start.

#include "browser/tree/DirectoryTree.h"
#include "platform/VolumeLabelWriter.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class ConfigStore;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class RunState;
class TreeNodeCommands;
class TreeNodeMenus;
class TreeViewDriver;

namespace Ui {
class DirectoryTreeWindow;
}

class DirectoryTreeWindow : public QWidget, public DirectoryTreeHost {
    Q_OBJECT
public:
    struct StartOptions {
        bool commandLineHasPaths = false;
        ConfigStore* store = nullptr;  // nullptr: ConfigObject()
        Text programFolder;            // empty: the folder of the executable
        FtpBackend* ftp = nullptr;     // lists and renames the sites' folders; none: not reachable
        RunState* run = nullptr;       // the program's run state; none: no task ever holds the run
    };

    // Reads the settings, builds the roots and goes to the remembered folder (see above).
    explicit DirectoryTreeWindow(const StartOptions& options, QWidget* parent = nullptr);
    // Writes the settings.
    ~DirectoryTreeWindow() override;

    // The engine, the nodes it keeps and the driver of the tree control that shows them.
    DirectoryTree& Model() { return *model_; }
    DirectoryTreeNodes& Nodes() { return *nodes_; }
    TreeViewDriver& Driver() { return *driver_; }
    QTreeWidget* TreeControl() const;
    // The menu 目录树 (a right click on free space) with the tree's commands and settings.
    QMenu* TreeMenu() const { return menu_; }
    // The node menus 本地, 远程 and 特殊夹 and the commands they run.
    TreeNodeMenus& NodeMenus() const { return *nodeMenus_; }
    TreeNodeCommands& Commands() const { return *commands_; }
    // Whether a list or batch task holds the run (the program's run state; never without one).
    bool TaskHoldsRun() const;

    // Where loads go: the list loader's start, given the ticked folders' paths.
    void SetLoadHandler(std::function<void(const std::vector<ListSource>&)> handler);
    // The check of the main window's 选择即读入 (on when no source is set).
    void SetLoadOnSelectSource(std::function<bool()> source);

    // 读目录树: loads the ticked folders; nothing happens when none is ticked.
    void LoadTickedFolders();
    // The path bar's go action for a typed path ("\" counts as "/", a leading "~" is the home
    // folder): finds and ticks the node, loads it when 选择即读入 is on (the path already selected
    // too, so Enter reads it again), and returns the selected node's path for the path box. A path
    // that names no folder the tree can show changes nothing: it beeps, says why on the status
    // line and gives nullopt.
    std::optional<Text> GoToTypedPath(const Text& typed);
    // Writes (true) or reads (false) the tree's settings.
    void SaveLoadTreeConfig(bool save);
    // Sets the folder filter mask from the options; unless noRebuild the roots are rebuilt.
    void ApplyTreeNodeFilters(bool noRebuild);

    // DirectoryTreeHost
    void StartListLoad(const std::vector<ListSource>& sources) override;
    void Beep() override;
    void FinishRefresh() override;

signals:
    // The selected node's path, for the path box and the breadcrumb.
    void SelectedPathChanged(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TreeLabelDelegate;

    void OnTreeWindowCreated(bool commandLineHasPaths);
    // Moves the passwords an old ini kept into the secret store on a worker, so that a keyring
    // that takes its time never holds up the window; the ini keeps each until the store does.
    void MoveIniPasswordsToStore();
    void BuildTreeMenu();
    void SyncMenuChecks();
    void OnSelectionChanged(int cause);
    void OnItemChanged(QTreeWidgetItem* item);
    void OnItemExpanded(QTreeWidgetItem* item);
    bool ShowTreeHoverTip(QEvent* event);
    bool PressIsOnCheckBox(const QPoint& position) const;
    // In-place renames (TreeLabelEdit.cpp).
    bool BeginTreeLabelEdit(int item);
    bool RenameTreeNode(int item, const Text& edited);
    void EndTreeLabelEdit();
    // A drive's label (DriveLabelEdit.cpp): the edit holds the bare label; the label is written
    // by the disk service on a worker, and the node's caption follows when it was.
    bool BeginDriveLabelEdit(int item);
    // The text the editor starts with: the bare label while a drive's label is edited.
    std::optional<Text> DriveLabelEditText(int item) const;
    void WriteDriveLabel(int item, const Text& edited);
    void FinishDriveLabel(const Text& root, const Text& label, const platform::VolumeLabelResult& result);

    std::unique_ptr<Ui::DirectoryTreeWindow> ui;
    std::unique_ptr<TreeViewDriver> driver_;
    std::unique_ptr<DirectoryTreeNodes> nodes_;
    ConfigStore& store_;
    RunState* run_ = nullptr;
    Text programFolder_;
    TreeDisplayOptions options_;
    TreeStartSettings start_;
    std::unique_ptr<DirectoryTree> model_;
    QMenu* menu_ = nullptr;
    TreeNodeCommands* commands_ = nullptr;
    TreeNodeMenus* nodeMenus_ = nullptr;
    bool itemMenuShown_ = false;  // from a right press on a node to the release
    std::function<void(const std::vector<ListSource>&)> loadHandler_;
    std::function<bool()> loadOnSelect_;
    const QTreeWidgetItem* boldItem_ = nullptr;  // the last selected node, shown bold
    int inputCause_ = 0;                         // 1 mouse, 2 keyboard, 3 a press on a check box; 0 code
    bool settingsSaved_ = false;
    struct DriveLabelEditState {
        int item = -1;  // -1: no drive label is being edited
        Text root;
        Text bareLabel;
    } driveEdit_;
};
