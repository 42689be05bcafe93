// The file list as the main window hosts it: the model and its view, paths given on the command
// line, files dropped onto the list and the header's sort popup.

#include "browser/list/FileListModel.h"
#include "browser/list/ListLoader.h"
#include "browser/list/RowBuilder.h"
#include "browser/ui/list/ListColumnFitting.h"
#include "browser/ui/list/ListRowStatus.h"
#include "browser/ui/list/ListSortControls.h"
#include "core/RunState.h"
#include "core/services/Messages.h"
#include "core/ui/DropTarget.h"
#include "core/ui/KeyState.h"
#include "shell/ui/ListRowDragging.h"
#include "shell/ui/MainWindow.h"
#include "ui_MainWindow.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLineEdit>

namespace {

DropTarget& ListDropTarget()
{
    static DropTarget target;
    return target;
}

// The folder part of a local path ("/a/b" -> "/a").
Text FolderOf(const Text& path)
{
    return Text::FromFsName(SplitFsPath(path.ToFsName()).first);
}

}  // namespace

void MainWindow::WireFileList()
{
    QTableView* view = ui->列表框;
    // Row icons on a desktop without a full icon theme: Adwaita (installed with the program) where
    // the theme has none, then Qt's own generic file and folder icons.
    const QString fallbackTheme = QIcon::fallbackThemeName();
    if (fallbackTheme.isEmpty() || fallbackTheme == QStringLiteral("hicolor"))
        QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
    model_->Icons().SetFallback([](bool isFolder) {
        return QFileIconProvider().icon(isFolder ? QAbstractFileIconProvider::Folder
                                                 : QAbstractFileIconProvider::File);
    });
    view->verticalHeader()->hide();  // its row height follows the icon size (ListImageList)
    AttachColumnFitting(view, model_);
    rowDragging_ = new ListRowDragging(view, *model_, services_.Run(), this);
    // OnFileListSelect: the current row in panes 0 and 1, following the list too.
    AttachRowStatus(view, model_, statusPanes_[0], statusPanes_[1]);

    // A right click on a column header opens the sort popup for the column under the mouse.
    QHeaderView* header = view->horizontalHeader();
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QHeaderView::customContextMenuRequested, this, [this, header](const QPoint& pos) {
        const int column = header->logicalIndexAt(pos);
        if (column >= 0)
            ShowSortPopup(column);
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (old == ui->编辑框增强数值)
            HideSortPopupOnBlur(now);
    });
    sortControls_ = new ListSortControls(services_.Run(), view, model_, ui->图片框排序, ui->选择列表框排序,
                                         ui->编辑框增强数值, [this] { return sortHeaderColumn_; });

    ListDropTarget().Register(view, [this](int count, int index, const Text& path, const Text& extension) {
        OnFilesDropped(count, index, path, extension);
    });
}

void MainWindow::AddPathsToList(const std::vector<Text>& paths, bool locateFirst, bool keepFilter)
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
        model_->ClearRows();
    if (!keepFilter)
        loader_->RebuildFilterState();
    ui->图形按钮停止->show();
    for (const Text& path : paths) {
        loader_->AddPathToList(ListSource(path));  // lets window events run: the stop button works
        if (!run.taskRunning)
            break;
    }
    ui->图形按钮停止->hide();
    run.ReleaseTaskClaim();
    model_->FitColumns(0);
    if (locateFirst && !paths.empty())
        tree_.expandToPath(FolderOf(paths.front()));
}

void MainWindow::OnFilesDropped(int count, int index, const Text& path, const Text& /*extension*/)
{
    droppedPaths_.push_back(path);
    if (index != count)
        return;  // more files of this drop follow
    std::vector<Text> paths = std::move(droppedPaths_);
    droppedPaths_.clear();
    // A running batch or list task walks the rows by index; the list must not change under it.
    if (services_.Run().TaskHoldsRun()) {
        ShowMessage(TaskHoldsRunMessage());
        return;
    }
    loader_->RebuildFilterState();
    if (!IsKeyDown(kVirtualKeyControl))
        model_->ClearRows();
    const auto filter = loader_->LastFilterState();
    for (const Text& dropped : paths) {
        const std::string fsPath = dropped.ToFsName();
        const auto [folder, name] = SplitFsPath(fsPath);
        const bool isFolder = QFileInfo(QString::fromUtf8(fsPath.c_str())).isDir();
        if (filter->Matches(Text::FromFsName(folder), Text::FromFsName(name)))
            model_->AddFileRow(dropped, isFolder);
    }
    model_->FitColumns(0);
    if (paths.empty())
        return;
    const Text folder = FolderOf(paths.front());
    loader_->History().Push(folder);
    tree_.expandToPath(folder);
}

void MainWindow::ShowSortPopup(int column)
{
    // Not while a row name is being edited in place (the editor lives on the list's viewport).
    const QWidget* focus = QApplication::focusWidget();
    if (focus && ui->列表框->viewport()->isAncestorOf(focus))
        return;
    sortHeaderColumn_ = column;
    QWidget* client = ui->客户区;
    const QPoint mouse = client->mapFromGlobal(QCursor::pos());
    int x = mouse.x() + 10;
    const int y = mouse.y() + 20;
    QFrame* popup = ui->图片框排序;
    if (x + popup->width() - client->width() > 0)
        x = client->width() - popup->width();
    popup->move(x, y);
    popup->raise();
    popup->show();
    ui->编辑框增强数值->setFocus();
}

void MainWindow::HideSortPopupOnBlur(QWidget* now)
{
    if (now != ui->选择列表框排序)
        ui->图片框排序->hide();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->客户区 && event->type() == QEvent::Resize)
        LayoutMainWindow();
    // The path box goes to a path the user typed when the focus leaves it (not for its own menu).
    if (watched == ui->编辑框路径 && event->type() == QEvent::FocusOut && ui->编辑框路径->isModified() &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        GoToTypedPath();
    return QMainWindow::eventFilter(watched, event);
}
