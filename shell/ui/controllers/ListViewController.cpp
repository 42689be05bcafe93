#include "shell/ui/controllers/ListViewController.h"

#include "batch/run/BatchServices.h"
#include "browser/list/FileListModel.h"
#include "browser/list/ListLoader.h"
#include "browser/list/RowBuilder.h"
#include "browser/ui/list/ListColumnFitting.h"
#include "browser/ui/list/ListRowStatus.h"
#include "browser/ui/list/ListSortControls.h"
#include "core/RunState.h"
#include "core/files/TypedPathBytes.h"
#include "core/services/Messages.h"
#include "core/text/PathParts.h"
#include "core/ui/KeyState.h"
#include "shell/ui/ListRowDragging.h"
#include "shell/ui/controllers/TreePaneController.h"
#include "ui_MainWindow.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QHeaderView>
#include <QLineEdit>

#include <sys/stat.h>

namespace {

// The folder part of a local path as it shows ("/a/b" -> "/a", "/a" -> "/").
Text FolderOfPath(const Text& path)
{
    const Text folder = PathFolderPart(path, true);
    return folder.empty() && path.startsWith(Text("/")) ? Text("/") : folder;
}

}  // namespace

ListViewController::ListViewController(Ui::MainWindow& form, BatchServices& services, FileListModel& model,
                                       ListLoader& loader, const TreePaneController& treePane,
                                       QLabel& rowPane, QLabel& sizePane, QWidget* window)
    : ui_(form), services_(services), model_(model), loader_(loader), treePane_(treePane)
{
    QTableView* view = ui_.列表框;
    // Row icons on a desktop without a full icon theme: Adwaita (installed with the program) where
    // the theme has none, then Qt's own generic file and folder icons.
    const QString fallbackTheme = QIcon::fallbackThemeName();
    if (fallbackTheme.isEmpty() || fallbackTheme == QStringLiteral("hicolor"))
        QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
    model_.Icons().SetFallback([](bool isFolder) {
        return QFileIconProvider().icon(isFolder ? QAbstractFileIconProvider::Folder
                                                 : QAbstractFileIconProvider::File);
    });
    view->verticalHeader()->hide();  // its row height follows the icon size (ListImageList)
    AttachColumnFitting(view, &model_);
    rowDragging_ = new ListRowDragging(view, model_, services_.Run(), window);
    // OnFileListSelect: the current row in panes 0 and 1, following the list too.
    AttachRowStatus(view, &model_, &rowPane, &sizePane);

    // A right click on a column header opens the sort popup for the column under the mouse.
    QHeaderView* header = view->horizontalHeader();
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QHeaderView::customContextMenuRequested, this, [this, header](const QPoint& pos) {
        const int column = header->logicalIndexAt(pos);
        if (column >= 0)
            ShowSortPopup(column);
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (old == ui_.编辑框增强数值)
            HideSortPopupOnBlur(now);
    });
    sortControls_ = new ListSortControls(services_.Run(), view, &model_, ui_.图片框排序, ui_.选择列表框排序,
                                         ui_.编辑框增强数值, [this] { return sortHeaderColumn_; });

    dropTarget_.Register(view,
                         [this](int count, int index, const std::string& fsPath, const Text& path,
                                const Text& /*extension*/) { OnFilesDropped(count, index, fsPath, path); });
}

void ListViewController::AddPathsToList(const std::vector<Text>& paths, bool locateFirst, bool keepFilter)
{
    // A running list or batch task keeps the run. The claim marks the run as held by the UI
    // thread: a preview, execute or undo started from the events processed below is refused
    // instead of waiting for this loop, which cannot go on while it waits.
    RunState& run = services_.Run();
    if (run.taskRunning || !run.taskIdle || !run.BeginListTask(true)) {
        ShowMessage(TaskHoldsRunMessage());
        return;
    }
    if (!IsKeyDown(kVirtualKeyControl))
        model_.ClearRows();
    if (!keepFilter)
        loader_.RebuildFilterState();
    ui_.图形按钮停止->show();
    for (const Text& path : paths) {
        // A local path shows its names decoded; the item is found again by its bytes. Adding
        // lets window events run: the stop button works.
        loader_.AddPathToList(path.startsWith(Text("/")) ? ListSource(path, TypedPathBytes(path))
                                                         : ListSource(path));
        if (!run.taskRunning)
            break;
    }
    ui_.图形按钮停止->hide();
    run.ReleaseTaskClaim();
    model_.FitColumns(0);
    if (locateFirst && !paths.empty())
        treePane_.ExpandToPath(FolderOfPath(paths.front()));
}

void ListViewController::OnFilesDropped(int count, int index, const std::string& fsPath, const Text& path)
{
    droppedPaths_.emplace_back(fsPath, path);
    if (index != count)
        return;  // more files of this drop follow
    std::vector<std::pair<std::string, Text>> paths = std::move(droppedPaths_);
    droppedPaths_.clear();
    // A running batch or list task walks the rows by index; the list must not change under it.
    if (services_.Run().TaskHoldsRun()) {
        ShowMessage(TaskHoldsRunMessage());
        return;
    }
    loader_.RebuildFilterState();
    if (!IsKeyDown(kVirtualKeyControl))
        model_.ClearRows();
    const auto filter = loader_.LastFilterState();
    std::vector<FileListModel::ItemToAdd> items;
    for (const auto& [fsPath, shown] : paths) {
        struct stat info {};
        const bool isFolder = ::stat(fsPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
        if (filter->Matches(FolderOfPath(shown), PathNamePart(shown, true), fsPath))
            items.push_back({shown, isFolder, std::nullopt, fsPath});
    }
    model_.AddFileRows(items);
    model_.FitColumns(0);
    if (paths.empty())
        return;
    const Text folder = FolderOfPath(paths.front().second);
    loader_.History().Push(folder);
    treePane_.ExpandToPath(folder);
}

void ListViewController::ShowSortPopup(int column)
{
    // Not while a row name is being edited in place (the editor lives on the list's viewport).
    const QWidget* focus = QApplication::focusWidget();
    if (focus && ui_.列表框->viewport()->isAncestorOf(focus))
        return;
    sortHeaderColumn_ = column;
    QWidget* client = ui_.客户区;
    const QPoint mouse = client->mapFromGlobal(QCursor::pos());
    int x = mouse.x() + 10;
    const int y = mouse.y() + 20;
    QFrame* popup = ui_.图片框排序;
    if (x + popup->width() - client->width() > 0)
        x = client->width() - popup->width();
    popup->move(x, y);
    popup->raise();
    popup->show();
    ui_.编辑框增强数值->setFocus();
}

void ListViewController::HideSortPopupOnBlur(QWidget* now)
{
    if (now != ui_.选择列表框排序)
        ui_.图片框排序->hide();
}
