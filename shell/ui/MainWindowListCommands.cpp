// The file list's commands as the main window hosts them: the popup menus 选定 and 未选定, the
// list's keys and the in-place rename of the 名称 cell.

#include "batch/run/BatchServices.h"
#include "browser/list/FileListModel.h"
#include "browser/list/ListLoader.h"
#include "browser/list/NameSearchRangeSettings.h"
#include "browser/ui/list/FileListCommands.h"
#include "browser/ui/list/FileListKeys.h"
#include "browser/ui/list/FileListMenus.h"
#include "browser/ui/list/ListHoverTips.h"
#include "browser/ui/list/PathListCommands.h"
#include "browser/ui/list/SearchRangeWindow.h"
#include "browser/ui/list/SelectRowsByRule.h"
#include "browser/ui/tree/DirectoryTreeWindow.h"
#include "browser/ui/tree/TreeNodeCommands.h"
#include "browser/ui/tree/TreeViewDriver.h"
#include "core/config/ConfigStore.h"
#include "core/text/PathParts.h"
#include "core/ui/FileDialogs.h"
#include "naming/rules/RenameEngine.h"
#include "panels/ui/FunctionPanel.h"
#include "shell/ui/AboutWindow.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/preview/ItemPreview.h"
#include "ui_MainWindow.h"

#include <QFile>
#include <QTableView>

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

}  // namespace

void MainWindow::WireListCommands()
{
    QTableView* view = ui->列表框;
    FileListCommandHost host{view, model_, &services_.Ftp(), &services_.Duplicates()};
    host.run = &services_.Run();
    host.treeFolder = [this]() -> TreeFolder {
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
    };
    host.createRemoteFolder = [this] {
        return directoryTree_ ? directoryTree_->Commands().CreateRemoteFolderForList() : Text();
    };
    // A page title is a one-file run of the template: placeholders as the toolbar's 元符 says,
    // numbering from its start.
    host.expandPlaceholders = [this](const Text& templateText, const Text& path, const std::string& fsPath) {
        EnsureFunctionPanel();
        RenameEngine& engine = services_.Engine();
        RenameRunOptions options = engine.RunOptions();
        options.placeholdersOn = functionPanel_->State().placeholdersChecked;
        engine.SetRunOptions(options);
        if (options.placeholdersOn)
            engine.ResetNumberingCounters();
        const Text expanded = engine.ExpandPlaceholders(templateText, RowPath(path, fsPath));
        engine.ResetPhraseState();
        return expanded;
    };
    listCommands_ = new FileListCommands(std::move(host), this);

    FileListMenuHooks hooks;
    hooks.newFile = [this] { listCommands_->NewFile(); };
    hooks.newFolder = [this] { listCommands_->NewFolder(); };
    hooks.editWebPageTitle = [this] { listCommands_->EditWebPageTitle(); };
    hooks.previewCurrentRow = [this] { preview_->ShowItemPreview(true); };
    hooks.viewCaption = [this](const Text& extension) { return ViewCaption(texts_, extension); };
    hooks.readSelectedFolders = [this] { ReadSelectedFolders(); };
    hooks.goUpOneLevel = [this] { GoUpOneLevel(); };
    hooks.openAbout = [this] { OpenAboutWindow(this); };
    hooks.openExportWindow = [this] { OpenExportWindow(); };
    hooks.selectByFilter = [this] { SelectListRows(SelectionRule::Filtered); };
    hooks.selectLocalOnly = [this] { SelectListRows(SelectionRule::Local); };
    hooks.selectRemoteOnly = [this] { SelectListRows(SelectionRule::Remote); };
    hooks.findNextByFilter = [this] { SelectListRows(SelectionRule::Locate); };
    hooks.findPreviousByFilter = [this] { SelectListRows(SelectionRule::Locate, true); };
    // OnListDoubleClick (and Enter): a file opens; a folder opens when 双击目录时 is 打开, else
    // it is read into the list; ".." is always read.
    hooks.activateCurrentRow = [this, view] {
        const int row = view->currentIndex().row();
        if (row < 0 || row >= model_->RowCount())
            return;
        const bool parent = RowName(*model_, row) == Text("..");
        if (!parent && (ui->打开->isChecked() || !model_->RowIsFolder(row)))
            listCommands_->OpenSelected();
        else
            listMenus_->Hooks().readSelectedFolders();
    };
    hooks.loadTree = [this] {
        if (directoryTree_)
            directoryTree_->LoadTickedFolders();
    };
    listMenus_ = new FileListMenus(*listCommands_, std::move(hooks), view);
    new FileListKeys(view, *listCommands_, listMenus_->Hooks());
    new ListHoverTips(view, *model_, services_.Tags(), [this] {
        HoverInfoOptions options;
        options.webTypes = texts_.webTypes;
        options.mp3Order = Mp3ReadOrder::None;
        const QAction* orders[] = {ui->顺序ID3v1,   ui->顺序ID3v2, ui->顺序Apev2,  ui->顺序ID3v2先,
                                   ui->顺序ID3v1先, ui->顺序ID3先, ui->顺序Apev2先};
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

    PathListHost paths{this, model_, loader_};
    paths.tickedFolders = [this] {
        return directoryTree_ ? directoryTree_->Model().TickedFolderSources() : std::vector<ListSource>{};
    };
    paths.searchSubfolders = [this] { return ui->搜索子目录->isChecked(); };
    paths.showNotFound = [this] { return ui->显示未找到列表->isChecked(); };
    pathLists_ = new PathListCommands(std::move(paths), this);
    connect(ui->路径列表, &QAction::triggered, pathLists_, &PathListCommands::ImportPathListFile);
    connect(ui->文件名列表, &QAction::triggered, pathLists_, &PathListCommands::ImportNameListAndSearch);
    connect(ui->输入路径列表, &QAction::triggered, pathLists_, &PathListCommands::InputPathList);
    connect(ui->输入文件名列表, &QAction::triggered, pathLists_, &PathListCommands::InputNameListAndSearch);
    connect(ui->直接选择多个文件, &QAction::triggered, this, [this] {
        std::vector<Text> paths;
        for (const QString& chosen :
             ChooseFilesToOpen(this, "选择多个文件路径以将其导入："_t, "全部文件|*.*"_t))
            paths.push_back(Text::FromFsName(QFile::encodeName(chosen).toStdString()));
        if (!paths.empty())
            AddPathsToList(paths, false, false);
    });
    // The search range is kept in the ini as soon as the window changed it.
    pathLists_->Range() = LoadNameSearchRange(store_);
    connect(ui->设置文件名搜索范围, &QAction::triggered, this, [this] {
        auto* window = new SearchRangeWindow(
            pathLists_->Range(), [this] { pathLists_->ImportNameListAndSearch(); }, this);
        connect(window, &QObject::destroyed, this,
                [this] { SaveNameSearchRange(store_, pathLists_->Range()); });
        window->show();
    });
}

void MainWindow::BeginRenameSelected()
{
    listCommands_->BeginRenameSelected();
}

const std::vector<int>& MainWindow::InlineRenameItems() const
{
    return listCommands_->InlineRenameItems();
}
