#pragma once
// The main window's directory tree pane: the docked directory tree window and where its loads go,
// the path box and the breadcrumb bar that follow its selection, the jump to a typed path, the
// commands that read the ticked folders, the start folder, and the nodes of folders an undo
// removed. Tests may dock a stand-in pane (Dock).

#include "browser/list/ListSource.h"
#include "browser/ui/list/FileListCommands.h"
#include "core/text/Text.h"

#include <QObject>

#include <functional>
#include <vector>

class BatchServices;
class ConfigStore;
class DirectoryTreeWindow;
class ListLoader;
class PathBar;
class QWidget;

namespace Ui {
class MainWindow;
}

// What the window needs of the directory tree pane: the directory tree window, docked at creation;
// tests may dock a stand-in through Dock.
struct DirectoryTreeSeam {
    QWidget* window = nullptr;  // docked at the left; its width is the pane's width
    // ExpandTreeToPath: select (and tick) the node of a local path.
    std::function<void(const Text& path)> expandToPath;
    // The first showing without command-line paths: select the start folder when none is
    // selected, tick the selected node and load it.
    std::function<void()> loadStartFolder;
};

class TreePaneController : public QObject {
    Q_OBJECT
public:
    // Creates the directory tree window inside the form's client area; `window` owns the path bar.
    TreePaneController(Ui::MainWindow& form, ConfigStore& store, BatchServices& services, ListLoader& loader,
                       QWidget* window);
    ~TreePaneController() override;

    QWidget* Pane() const { return tree_.window; }
    // The docked directory tree window; nullptr once a stand-in replaced it.
    DirectoryTreeWindow* DirectoryTree() const { return directoryTree_; }
    PathBar& Path() const { return *pathBar_; }

    // Replaces the pane by another (its width is kept); the pane becomes a child of the client
    // area. The caller lays the window out again.
    void Dock(DirectoryTreeSeam seam);
    // Selects (and ticks) the node of a local path, when the pane can.
    void ExpandToPath(const Text& path) const;
    // The first showing without command-line paths.
    void LoadStartFolder() const;

    // What the list's commands ask of the tree: the selected folder (none for a root that stands
    // for no folder), a new remote folder in it, and the ticked folders.
    TreeFolder SelectedFolder() const;
    Text CreateRemoteFolderForList() const;
    std::vector<ListSource> TickedFolderSources() const;
    void LoadTickedFolders() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateDirectoryTreePane();
    void CreatePathBar();
    void GoToTypedPath();
    // Deletes the tree nodes of local folders that no longer exist (after an undo removed them).
    void DropNodesOfRemovedFolders();

    Ui::MainWindow& ui_;
    ConfigStore& store_;
    BatchServices& services_;
    ListLoader& loader_;
    QWidget* window_;
    DirectoryTreeSeam tree_;
    DirectoryTreeWindow* directoryTree_ = nullptr;  // owned by the client area as the tree pane
    PathBar* pathBar_ = nullptr;
    int historySubscription_ = -1;  // the undo history's changes, until the pane goes
};
