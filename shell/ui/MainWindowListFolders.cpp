// Reading folders from the file list itself: the selected folder rows (Enter, a double-click,
// 读子列表) and the ".." row (Backspace, 返回上级); the tree follows a single folder.

#include "browser/list/FileListModel.h"
#include "browser/list/ListLoader.h"
#include "core/text/FtpPathText.h"
#include "core/ui/ControlItems.h"
#include "core/ui/KeyState.h"
#include "shell/ui/MainWindow.h"
#include "ui_MainWindow.h"

#include <QItemSelectionModel>
#include <QTableView>

#include <algorithm>

namespace {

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

}  // namespace

void MainWindow::ReadSelectedFolders()
{
    std::vector<int> rows = model_->SelectedRows();
    std::sort(rows.begin(), rows.end());
    std::vector<ListSource> folders;
    for (const int row : rows)
        if (model_->RowIsFolder(row))  // file rows are left out
            folders.push_back(FolderOfRow(*model_, row));
    if (!folders.empty())
        loader_->StartLoad(std::move(folders), IsKeyDown(kVirtualKeyControl));  // Ctrl appends
    SyncTreeToSelectedFolder();
}

void MainWindow::SyncTreeToSelectedFolder()
{
    const QModelIndex current = ui->列表框->currentIndex();
    if (model_->SelectedRows().size() != 1 || ControlTag(ui->伸缩钮左) != Text("1") || !current.isValid() ||
        !model_->RowIsFolder(current.row()) || !tree_.expandToPath)
        return;
    tree_.expandToPath(FolderOfRow(*model_, current.row()).path);
}

void MainWindow::GoUpOneLevel()
{
    if (model_->RowCount() == 0 || model_->CellText(0, kColumnName) != Text(".."))
        return;
    ui->列表框->selectionModel()->setCurrentIndex(
        model_->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ReadSelectedFolders();
}
