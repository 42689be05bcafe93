#include "shell/ui/controllers/ListCommandsController.h"

#include "batch/run/BatchServices.h"
#include "browser/list/FileListModel.h"
#include "browser/list/ListLoader.h"
#include "browser/list/NameSearchRangeSettings.h"
#include "browser/ui/list/ExportListWindow.h"
#include "browser/ui/list/FileListCommands.h"
#include "browser/ui/list/FileListKeys.h"
#include "browser/ui/list/FileListMenus.h"
#include "browser/ui/list/ListHoverTips.h"
#include "browser/ui/list/PathListCommands.h"
#include "browser/ui/list/SearchRangeWindow.h"
#include "browser/ui/list/SelectRowsByRule.h"
#include "core/config/ConfigStore.h"
#include "core/files/FolderNaming.h"
#include "core/text/FtpPathText.h"
#include "core/text/PathParts.h"
#include "core/ui/ControlItems.h"
#include "core/ui/FileDialogs.h"
#include "core/ui/KeyState.h"
#include "naming/rules/RenameEngine.h"
#include "panels/ui/FunctionPanel.h"
#include "platform/QtPath.h"
#include "shell/MainTexts.h"
#include "shell/ui/AboutWindow.h"
#include "shell/ui/controllers/BatchAreaController.h"
#include "shell/ui/controllers/ListFilterController.h"
#include "shell/ui/controllers/ListViewController.h"
#include "shell/ui/controllers/MenuController.h"
#include "shell/ui/controllers/TreePaneController.h"
#include "ui_MainWindow.h"

#include <QFile>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace {

// The caption of 查看内容 for a row's lower-case extension.
Text ViewCaption(const MainTexts& texts, const Text& extension)
{
    if (CommaListContains(texts.textTypes, extension))
        return "阅读文本"_t;
    if (CommaListContains(texts.mediaTypes, extension))
        return "播放媒体"_t;
    if (CommaListContains(Text("jpg,jpeg,bmp,gif,tiff,tif,ico,cur,png"), extension))
        return "浏览图像"_t;
    return {};
}

// The folder a folder row stands for: the parent folder for "..", else the row's own path.
ListSource FolderOfRow(const FileListModel& model, int row)
{
    if (model.CellText(row, kColumnName) == Text("..")) {
        const Text folder = model.CellText(row, kColumnFolder);
        return ListSource(folder, IsFtpPath(folder) ? std::string() : model.RowFsFolder(row));
    }
    const Text path = RowFullPath(model, row);
    return ListSource(path, IsFtpPath(path) ? std::string() : model.RowFsPath(row));
}

QToolButton* ToolbarButton(QToolBar* bar, QAction* action)
{
    return qobject_cast<QToolButton*>(bar->widgetForAction(action));
}

}  // namespace

ListCommandsController::ListCommandsController(Ui::MainWindow& form, ConfigStore& store,
                                               BatchServices& services, FileListModel& model,
                                               ListLoader& loader, ListCommandsParts parts, QWidget* window)
    : ui_(form),
      store_(store),
      services_(services),
      model_(model),
      loader_(loader),
      parts_(std::move(parts)),
      window_(window)
{
    WireListMenus();
    WirePathLists();
    WireToolbarButtons();
    connect(ui_.导出, &QAction::triggered, this, [this] { OpenExportWindow(); });
}

void ListCommandsController::WireListMenus()
{
    QTableView* view = ui_.列表框;
    FileListCommandHost host{view, &model_, &services_.Ftp(), &services_.Duplicates()};
    host.run = &services_.Run();
    host.treeFolder = [this] { return parts_.treePane.SelectedFolder(); };
    host.createRemoteFolder = [this] { return parts_.treePane.CreateRemoteFolderForList(); };
    // A page title is a one-file run of the template: placeholders as the toolbar's 元符 says,
    // numbering from its start.
    host.expandPlaceholders = [this](const Text& templateText, const Text& path, const std::string& fsPath) {
        FunctionPanel& panel = parts_.batchArea.EnsurePanel();
        RenameEngine& engine = services_.Engine();
        RenameRunOptions options = engine.RunOptions();
        options.placeholdersOn = panel.State().placeholdersChecked;
        engine.SetRunOptions(options);
        if (options.placeholdersOn)
            engine.ResetNumberingCounters();
        const Text expanded = engine.ExpandPlaceholders(templateText, RowPath(path, fsPath));
        engine.ResetPhraseState();
        return expanded;
    };
    listCommands_ = new FileListCommands(std::move(host), window_);

    FileListMenuHooks hooks;
    hooks.newFile = [this] { listCommands_->NewFile(); };
    hooks.newFolder = [this] { listCommands_->NewFolder(); };
    hooks.editWebPageTitle = [this] { listCommands_->EditWebPageTitle(); };
    hooks.previewCurrentRow = [this] { parts_.previewCurrentRow(); };
    hooks.viewCaption = [this](const Text& extension) {
        return ViewCaption(parts_.menus.Texts(), extension);
    };
    hooks.readSelectedFolders = [this] { ReadSelectedFolders(); };
    hooks.goUpOneLevel = [this] { GoUpOneLevel(); };
    hooks.openAbout = [this] { OpenAboutWindow(window_); };
    hooks.openExportWindow = [this] { OpenExportWindow(); };
    hooks.selectByFilter = [this] { parts_.filter.SelectListRows(SelectionRule::Filtered); };
    hooks.selectLocalOnly = [this] { parts_.filter.SelectListRows(SelectionRule::Local); };
    hooks.selectRemoteOnly = [this] { parts_.filter.SelectListRows(SelectionRule::Remote); };
    hooks.findNextByFilter = [this] { parts_.filter.SelectListRows(SelectionRule::Locate); };
    hooks.findPreviousByFilter = [this] { parts_.filter.SelectListRows(SelectionRule::Locate, true); };
    // OnListDoubleClick (and Enter): a file opens; a folder opens when 双击目录时 is 打开, else
    // it is read into the list; ".." is always read.
    hooks.activateCurrentRow = [this, view] {
        const int row = view->currentIndex().row();
        if (row < 0 || row >= model_.RowCount())
            return;
        const bool parent = RowName(model_, row) == Text("..");
        if (!parent && (ui_.打开->isChecked() || !model_.RowIsFolder(row)))
            listCommands_->OpenSelected();
        else
            listMenus_->Hooks().readSelectedFolders();
    };
    hooks.loadTree = [this] { parts_.treePane.LoadTickedFolders(); };
    listMenus_ = new FileListMenus(*listCommands_, std::move(hooks), view);
    new FileListKeys(view, *listCommands_, listMenus_->Hooks());
    new ListHoverTips(view, model_, services_.Tags(), [this] {
        HoverInfoOptions options;
        options.webTypes = parts_.menus.Texts().webTypes;
        options.mp3Order = Mp3ReadOrder::None;
        const QAction* orders[] = {ui_.顺序ID3v1,   ui_.顺序ID3v2, ui_.顺序Apev2,  ui_.顺序ID3v2先,
                                   ui_.顺序ID3v1先, ui_.顺序ID3先, ui_.顺序Apev2先};
        for (int i = 0; i < 7; ++i)
            if (orders[i]->isChecked()) {
                options.mp3Order = static_cast<Mp3ReadOrder>(i);
                break;
            }
        return options;
    });
    connect(view, &QWidget::customContextMenuRequested, listMenus_, &FileListMenus::PopUp);
    connect(view, &QAbstractItemView::doubleClicked, this,
            [this] { listMenus_->Hooks().activateCurrentRow(); });
}

void ListCommandsController::WirePathLists()
{
    PathListHost paths{window_, &model_, &loader_};
    paths.tickedFolders = [this] { return parts_.treePane.TickedFolderSources(); };
    paths.searchSubfolders = [this] { return ui_.搜索子目录->isChecked(); };
    paths.showNotFound = [this] { return ui_.显示未找到列表->isChecked(); };
    pathLists_ = new PathListCommands(std::move(paths), window_);
    connect(ui_.路径列表, &QAction::triggered, pathLists_, &PathListCommands::ImportPathListFile);
    connect(ui_.文件名列表, &QAction::triggered, pathLists_, &PathListCommands::ImportNameListAndSearch);
    connect(ui_.输入路径列表, &QAction::triggered, pathLists_, &PathListCommands::InputPathList);
    connect(ui_.输入文件名列表, &QAction::triggered, pathLists_, &PathListCommands::InputNameListAndSearch);
    connect(ui_.直接选择多个文件, &QAction::triggered, this, [this] {
        std::vector<Text> paths;
        for (const std::string& chosen :
             ChooseFilesToOpen(window_, "选择多个文件路径以将其导入："_t, "全部文件|*.*"_t,
                               {.listFolder = parts_.treePane.SelectedFolder().fsPath}))
            paths.push_back(FsPathTextInFolders(chosen));
        if (!paths.empty())
            parts_.listView.AddPathsToList(paths, false, false);
    });
    // The search range is kept in the ini as soon as the window changed it.
    pathLists_->Range() = LoadNameSearchRange(store_);
    connect(ui_.设置文件名搜索范围, &QAction::triggered, this, [this] {
        auto* window = new SearchRangeWindow(
            pathLists_->Range(), [this] { pathLists_->ImportNameListAndSearch(); }, window_);
        connect(window, &QObject::destroyed, this,
                [this] { SaveNameSearchRange(store_, pathLists_->Range()); });
        window->show();
    });
}

void ListCommandsController::WireToolbarButtons()
{
    connect(ui_.按钮打开, &QAction::triggered, this, [this] { listCommands_->OpenSelected(); });
    connect(ui_.按钮删除, &QAction::triggered, this, [this] { listCommands_->DeleteSelected(); });
    connect(ui_.按钮移动, &QAction::triggered, this, [this] { listCommands_->MoveSelectedTo(); });
    connect(ui_.按钮复制, &QAction::triggered, this, [this] { listCommands_->CopySelectedTo(); });
    connect(ui_.按钮剪贴, &QAction::triggered, this, [this] { listCommands_->CopyFullPaths(); });
    connect(ui_.按钮移除, &QAction::triggered, this, [this] { listCommands_->RemoveSelectedRows(); });
    connect(ui_.按钮选定, &QAction::triggered, this,
            [this] { parts_.filter.SelectListRows(SelectionRule::Invert); });

    // The arrows of 打开, 选定, 剪贴 and 移除 run a command or pop up a menu of the list instead
    // of a menu of their own: the arrow's menu only stands for the arrow and closes at once.
    const std::pair<QAction*, std::function<void()>> arrows[] = {
        {ui_.按钮打开, [this] { listCommands_->LocateSelected(); }},
        {ui_.按钮选定, [this] { PopupSelectionMenu(); }},
        {ui_.按钮剪贴, [this] { PopupCopyMoreMenu(); }},
        {ui_.按钮移除, [this] { listCommands_->ClearList(); }},
    };
    for (const auto& [action, arrowCommand] : arrows) {
        QToolButton* button = ToolbarButton(ui_.工具条, action);
        if (!button)
            continue;
        auto* arrow = new QMenu(button);
        arrow->setObjectName(action->objectName() + QStringLiteral("箭头"));
        const std::function<void()> command = arrowCommand;
        connect(arrow, &QMenu::aboutToShow, this, [this, arrow, command] {
            QMetaObject::invokeMethod(arrow, &QMenu::close, Qt::QueuedConnection);
            QMetaObject::invokeMethod(this, command, Qt::QueuedConnection);
        });
        button->setMenu(arrow);
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }
}

void ListCommandsController::PopupSelectionMenu()
{
    QMenu* select = listMenus_->UnselectedMenu()->findChild<QMenu*>(QStringLiteral("选择操作"));
    if (QToolButton* button = ToolbarButton(ui_.工具条, ui_.按钮选定); button && select)
        select->popup(button->mapToGlobal(QPoint(0, button->height())));
}

void ListCommandsController::PopupCopyMoreMenu()
{
    listMenus_->PrepareSelectedMenu();
    QMenu* more = listMenus_->SelectedMenu()->findChild<QMenu*>(QStringLiteral("复制更多"));
    if (QToolButton* button = ToolbarButton(ui_.工具条, ui_.按钮剪贴); button && more)
        more->popup(button->mapToGlobal(QPoint(0, button->height())));
}

void ListCommandsController::BeginRenameSelected()
{
    listCommands_->BeginRenameSelected();
}

const std::vector<int>& ListCommandsController::InlineRenameItems() const
{
    return listCommands_->InlineRenameItems();
}

void ListCommandsController::ReadSelectedFolders()
{
    std::vector<int> rows = model_.SelectedRows();
    std::sort(rows.begin(), rows.end());
    std::vector<ListSource> folders;
    for (const int row : rows)
        if (model_.RowIsFolder(row))  // file rows are left out
            folders.push_back(FolderOfRow(model_, row));
    if (!folders.empty())
        loader_.StartLoad(std::move(folders), IsKeyDown(kVirtualKeyControl));  // Ctrl appends
    SyncTreeToSelectedFolder();
}

void ListCommandsController::SyncTreeToSelectedFolder()
{
    const QModelIndex current = ui_.列表框->currentIndex();
    if (model_.SelectedRows().size() != 1 || ControlTag(ui_.伸缩钮左) != Text("1") || !current.isValid() ||
        !model_.RowIsFolder(current.row()))
        return;
    parts_.treePane.ExpandToPath(FolderOfRow(model_, current.row()).path);
}

void ListCommandsController::GoUpOneLevel()
{
    if (model_.RowCount() == 0 || model_.CellText(0, kColumnName) != Text(".."))
        return;
    ui_.列表框->selectionModel()->setCurrentIndex(
        model_.index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ReadSelectedFolders();
}

ExportListWindow* ListCommandsController::OpenExportWindow()
{
    ExportListWindow* window = ::OpenExportWindow(store_, ui_.列表框, model_, window_);
    window->SetListFolder(parts_.treePane.SelectedFolder().fsPath);
    return window;
}
