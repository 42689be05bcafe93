// The docked directory tree window: where its loads go, the path box that follows its selection,
// the typed-path jump, the commands that read the ticked folders, and the start folder.

#include "batch/run/BatchServices.h"
#include "browser/list/ListLoader.h"
#include "browser/tree/SpecialFolders.h"
#include "browser/ui/tree/DirectoryTreeWindow.h"
#include "browser/ui/tree/TreeViewDriver.h"
#include "core/ui/ControlItems.h"
#include "core/ui/KeyState.h"
#include "shell/CommandLine.h"
#include "shell/ui/MainWindow.h"
#include "ui_MainWindow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

void MainWindow::CreateDirectoryTreePane()
{
    DirectoryTreeWindow::StartOptions options;
    // Paths on the command line keep the remembered folder from being chosen at start.
    options.commandLineHasPaths = !CommandLineArgs().empty();
    options.store = &store_;
    options.ftp = &services_.Ftp();
    auto* tree = new DirectoryTreeWindow(options, ui->客户区);
    directoryTree_ = tree;
    tree->resize(200, 400);
    // Holding Ctrl when a load starts appends to the list.
    tree->SetLoadHandler([this](const std::vector<ListSource>& sources) {
        loader_->StartLoad(sources, IsKeyDown(kVirtualKeyControl));
    });
    tree->SetLoadOnSelectSource([this] { return ui->选择即读入->isChecked(); });
    // The tree may already have gone to the remembered folder while it was created.
    ui->编辑框路径->setText(tree->Model().SelectedPath().toQString());
    connect(tree, &DirectoryTreeWindow::SelectedPathChanged, ui->编辑框路径, &QLineEdit::setText);
    connect(ui->编辑框路径, &QLineEdit::returnPressed, this, &MainWindow::GoToTypedPath);
    ui->编辑框路径->installEventFilter(this);  // leaving an edited path box goes there too
    connect(ui->图形转到, &QToolButton::clicked, this, &MainWindow::GoToTypedPath);
    connect(ui->读目录树, &QAction::triggered, tree, &DirectoryTreeWindow::LoadTickedFolders);
    connect(ui->按钮读入, &QAction::triggered, tree, &DirectoryTreeWindow::LoadTickedFolders);
    connect(ui->编辑框过滤->lineEdit(), &QLineEdit::returnPressed, tree,
            &DirectoryTreeWindow::LoadTickedFolders);

    tree_.window = tree;
    tree_.expandToPath = [tree](const Text& path) { tree->Model().ExpandTreeToPath(path); };
    tree_.loadStartFolder = [this, tree] {
        if (ui->编辑框路径->text().isEmpty())
            tree->Model().ExpandTreeToPath(DesktopFolderPath());
        tree->Model().TickSingleTreeNode(tree->Driver().GetSelectedItem(), true);
    };
}

void MainWindow::GoToTypedPath()
{
    // With the tree pane collapsed there is no tree to go in.
    if (!directoryTree_ || ControlTag(ui->伸缩钮左) != Text("1"))
        return;
    const Text typed = Text::FromQString(ui->编辑框路径->text());
    ui->编辑框路径->setText(directoryTree_->GoToTypedPath(typed).toQString());
}

void MainWindow::DockDirectoryTree(DirectoryTreeSeam seam)
{
    const int width = tree_.window ? tree_.window->width() : 200;
    if (tree_.window && tree_.window != seam.window) {
        delete tree_.window;  // its connections go with it
        directoryTree_ = nullptr;
    }
    tree_ = std::move(seam);
    tree_.window->setParent(ui->客户区);
    tree_.window->resize(width, tree_.window->height());
    LayoutMainWindow();
}
