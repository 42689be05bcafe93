#include "shell/ui/controllers/TreePaneController.h"

#include "batch/run/BatchServices.h"
#include "batch/undo/UndoHistory.h"
#include "browser/list/ListLoader.h"
#include "browser/tree/SpecialFolders.h"
#include "browser/tree/TreeNodeKind.h"
#include "browser/ui/tree/DirectoryTreeWindow.h"
#include "browser/ui/tree/TreeNodeCommands.h"
#include "browser/ui/tree/TreeViewDriver.h"
#include "core/text/PathParts.h"
#include "core/ui/ControlItems.h"
#include "core/ui/KeyState.h"
#include "shell/CommandLine.h"
#include "shell/ui/PathBar.h"
#include "ui_MainWindow.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>

#include <sys/stat.h>

#include <cerrno>

TreePaneController::TreePaneController(Ui::MainWindow& form, ConfigStore& store, BatchServices& services,
                                       ListLoader& loader, QWidget* window)
    : ui_(form), store_(store), services_(services), loader_(loader), window_(window)
{
    CreateDirectoryTreePane();
}

TreePaneController::~TreePaneController()
{
    services_.History().Unsubscribe(historySubscription_);
}

void TreePaneController::CreateDirectoryTreePane()
{
    DirectoryTreeWindow::StartOptions options;
    // Paths on the command line keep the remembered folder from being chosen at start.
    options.commandLineHasPaths = !CommandLineArgs().empty();
    options.store = &store_;
    options.ftp = &services_.Ftp();
    options.run = &services_.Run();
    auto* tree = new DirectoryTreeWindow(options, ui_.客户区);
    directoryTree_ = tree;
    tree->resize(200, 400);
    // Holding Ctrl when a load starts appends to the list.
    tree->SetLoadHandler([this](const std::vector<ListSource>& sources) {
        loader_.StartLoad(sources, IsKeyDown(kVirtualKeyControl));
    });
    tree->SetLoadOnSelectSource([this] { return ui_.选择即读入->isChecked(); });
    // The tree may already have gone to the remembered folder while it was created.
    ui_.编辑框路径->setText(tree->Model().SelectedPath().toQString());
    connect(tree, &DirectoryTreeWindow::SelectedPathChanged, ui_.编辑框路径, &QLineEdit::setText);
    connect(ui_.编辑框路径, &QLineEdit::returnPressed, this, &TreePaneController::GoToTypedPath);
    ui_.编辑框路径->installEventFilter(this);  // leaving an edited path box goes there too
    connect(ui_.图形转到, &QToolButton::clicked, this, &TreePaneController::GoToTypedPath);
    connect(ui_.读目录树, &QAction::triggered, tree, &DirectoryTreeWindow::LoadTickedFolders);
    connect(ui_.按钮读入, &QAction::triggered, tree, &DirectoryTreeWindow::LoadTickedFolders);
    connect(ui_.编辑框过滤->lineEdit(), &QLineEdit::returnPressed, tree,
            &DirectoryTreeWindow::LoadTickedFolders);

    CreatePathBar();
    // An undo (or a run) may remove folders the tree has read: their nodes go once it ended.
    historySubscription_ = services_.History().Subscribe([this] {
        QMetaObject::invokeMethod(this, &TreePaneController::DropNodesOfRemovedFolders, Qt::QueuedConnection);
    });

    tree_.window = tree;
    tree_.expandToPath = [tree](const Text& path) { tree->Model().ExpandTreeToPath(path); };
    tree_.loadStartFolder = [this, tree] {
        if (ui_.编辑框路径->text().isEmpty())
            tree->Model().ExpandTreeToPath(DesktopFolderPath());
        tree->Model().TickSingleTreeNode(tree->Driver().GetSelectedItem(), true);
    };
}

// The breadcrumb follows the tree's selection; its segments, back, forward and up move the tree.
void TreePaneController::CreatePathBar()
{
    PathBar::Controls controls{ui_.图片框路径,   ui_.超级按钮1,    ui_.编辑框路径,
                               ui_.图形按钮后退, ui_.图形按钮前进, ui_.图形按钮上级};
    pathBar_ = new PathBar(controls, loader_.History(), window_);
    DirectoryTreeWindow* tree = directoryTree_;
    pathBar_->BuildPathBreadcrumb(tree->Model().SelectedPath());
    connect(tree, &DirectoryTreeWindow::SelectedPathChanged, pathBar_,
            [this](const QString& path) { pathBar_->BuildPathBreadcrumb(Text::FromQString(path)); });
    const QPointer<DirectoryTreeWindow> guarded(tree);
    PathBar::TreeHooks hooks;
    hooks.selectedPath = [guarded] { return guarded ? guarded->Model().SelectedPath() : Text(); };
    hooks.goToSegment = [this, guarded](const Text& path) {
        if (guarded && guarded->Model().ExpandTreeToPath(path))
            guarded->Model().TickSingleTreeNode(guarded->Driver().GetSelectedItem(),
                                                ui_.选择即读入->isChecked());
    };
    hooks.expandToPath = [guarded](const Text& path) {
        return guarded && guarded->Model().ExpandTreeToPath(path);
    };
    hooks.loadTicked = [guarded] {
        if (guarded)
            guarded->LoadTickedFolders();
    };
    hooks.loadPath = [this](const Text& path) {
        loader_.StartLoad(std::vector<ListSource>{ListSource(path)}, IsKeyDown(kVirtualKeyControl));
    };
    hooks.parentPath = [guarded] {
        if (!guarded)
            return Text();
        auto& model = guarded->Model();
        return model.TreeNodePath(model.Nodes().ParentOf(guarded->Driver().GetSelectedItem()));
    };
    hooks.goUp = [guarded] {
        if (!guarded)
            return;
        const int parent = guarded->Driver().GetParentItem(guarded->Driver().GetSelectedItem());
        if (parent >= 0)
            guarded->Model().TickSingleTreeNode(parent, true, true, true);
    };
    pathBar_->SetTreeHooks(std::move(hooks));
}

bool TreePaneController::eventFilter(QObject* watched, QEvent* event)
{
    // The path box goes to a path the user typed when the focus leaves it (not for its own menu).
    if (watched == ui_.编辑框路径 && event->type() == QEvent::FocusOut && ui_.编辑框路径->isModified() &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        GoToTypedPath();
    return QObject::eventFilter(watched, event);
}

void TreePaneController::GoToTypedPath()
{
    // With the tree pane collapsed there is no tree to go in.
    if (!directoryTree_ || ControlTag(ui_.伸缩钮左) != Text("1"))
        return;
    const Text typed = Text::FromQString(ui_.编辑框路径->text());
    if (const std::optional<Text> shown = directoryTree_->GoToTypedPath(typed)) {
        ui_.编辑框路径->setText(shown->toQString());
        return;
    }
    ui_.编辑框路径->selectAll();         // the typed text stays, ready to be corrected
    ui_.编辑框路径->setModified(false);  // leaving the box says it once, not twice
}

void TreePaneController::Dock(DirectoryTreeSeam seam)
{
    const int width = tree_.window ? tree_.window->width() : 200;
    if (tree_.window && tree_.window != seam.window) {
        delete tree_.window;  // its connections go with it
        directoryTree_ = nullptr;
    }
    tree_ = std::move(seam);
    tree_.window->setParent(ui_.客户区);
    tree_.window->resize(width, tree_.window->height());
}

void TreePaneController::ExpandToPath(const Text& path) const
{
    if (tree_.expandToPath)
        tree_.expandToPath(path);
}

void TreePaneController::LoadStartFolder() const
{
    if (tree_.loadStartFolder)
        tree_.loadStartFolder();
}

TreeFolder TreePaneController::SelectedFolder() const
{
    if (!directoryTree_)
        return {};
    auto& tree = directoryTree_->Model();
    const int item = directoryTree_->Driver().GetSelectedItem();
    if (item < 0)
        return {};
    TreeFolder folder{tree.TreeNodePath(item), tree.TreeNodeFsPath(item)};
    // A root that stands for no folder (its path is its caption) gives none.
    if (!IsFtpPath(folder.path) && !folder.path.startsWith(Text("/")))
        return {};
    return folder;
}

Text TreePaneController::CreateRemoteFolderForList() const
{
    return directoryTree_ ? directoryTree_->Commands().CreateRemoteFolderForList() : Text();
}

std::vector<ListSource> TreePaneController::TickedFolderSources() const
{
    return directoryTree_ ? directoryTree_->Model().TickedFolderSources() : std::vector<ListSource>{};
}

void TreePaneController::LoadTickedFolders() const
{
    if (directoryTree_)
        directoryTree_->LoadTickedFolders();
}

void TreePaneController::DropNodesOfRemovedFolders()
{
    if (!directoryTree_)
        return;
    auto& model = directoryTree_->Model();
    DirectoryTreeNodes& nodes = model.Nodes();
    // Backwards through the pre-order numbers: deleting a node never renumbers one still to visit.
    for (int item = nodes.Count() - 1; item >= 0; --item) {
        if (nodes.KindOf(item) != TreeNodeKind::Folder)  // local folders only
            continue;
        const std::string path = model.TreeNodeFsPath(item);
        if (path.empty() || path.front() != '/')  // a remote folder
            continue;
        // Only a name that is gone: an unreadable parent or a link keeps its node.
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 && errno == ENOENT)
            nodes.Remove(item);
    }
}
