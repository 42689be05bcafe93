#include "browser/ui/list/FileListCommands.h"

#include "browser/list/FileListModel.h"
#include "browser/list/ListCommandClaim.h"
#include "browser/list/ListRename.h"
#include "browser/list/ListRowRemoval.h"
#include "browser/list/ListTextCollector.h"
#include "browser/list/NewListItems.h"
#include "core/services/Messages.h"
#include "core/ui/FileDialogs.h"
#include "core/ui/FolderPicker.h"
#include "core/ui/InfoInputDialog.h"
#include "net/ftp/FtpBackend.h"
#include "platform/ShellOpen.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QTableView>

#include <algorithm>
#include <array>

namespace {

// The shown columns: a hidden one has width 0.
std::array<bool, kListColumnCount> ShownColumns(const QTableView* view)
{
    std::array<bool, kListColumnCount> shown = {};
    for (ListColumn column : kListColumns)
        shown[column] = !view->isColumnHidden(column) && view->columnWidth(column) > 0;
    return shown;
}

void SendRowsToProgram(const FileListModel& model, const std::vector<int>& rows, const std::string& program)
{
    // One argument per row: the path reaches the program whole, whatever it holds.
    platform::ProgramStart start;
    start.program = program;
    for (int row : rows)
        start.arguments.push_back(IsFtpPath(model.CellText(row, kColumnFolder))
                                      ? RowFullPath(model, row).ToUtf8()
                                      : model.RowFsPath(row));
    platform::StartProgram(start);
}

}  // namespace

FileListCommands::FileListCommands(FileListCommandHost host, QObject* parent)
    : QObject(parent),
      host_(host),
      editor_([this](int row, const Text& edited) { FinishInlineRename(row, edited); })
{
}

std::vector<int> FileListCommands::SelectedRows() const
{
    return host_.model->SelectedRows();
}

void FileListCommands::RunListAction(int action)
{
    const std::vector<int> rows = SelectedRows();
    if (rows.empty()) {
        ShowStatus("请先选定再动作"_t);
        return;
    }
    std::string program;
    if (action == 15) {
        const std::vector<std::string> chosen = ChooseFilesToOpen(
            host_.view->window(), "选择要将列表发送到的执行程序"_t, "可执行程序|*|全部文件|*.*"_t,
            {.listFolder = host_.treeFolder ? host_.treeFolder().fsPath : std::string()});
        if (chosen.empty())
            return;
        program = chosen.front();
    }
    ListCommandClaim claim(*host_.run);
    if (!claim.held())
        return;
    FileListModel& model = *host_.model;
    if (action == 0) {
        if (rows.size() == static_cast<std::size_t>(model.RowCount())) {
            model.ClearRows();
            return;
        }
        ShowStatus("正在移除..."_t);
        RemoveListRows(model, rows);
        ShowStatus("已移除"_t);
        return;
    }
    ShowStatus("正在复制文本..."_t);
    if (action == 15) {
        SendRowsToProgram(model, rows, program);
        ShowStatus("已发送"_t);
        return;
    }
    ListTextRequest request = ListTextRequestOf(action);
    request.shown = ShownColumns(host_.view);
    const Text text = CollectListText(model, rows, request);
    QApplication::clipboard()->setText(text.toQString());
    ShowStatus("已复制"_t);
}

void FileListCommands::RunItemOperation(int operation)
{
    ItemOperationServices services;
    RunState& run = *host_.run;
    services.run = &run;
    services.removeRemote = [ftp = host_.ftp, &run](const Text& ftpPath, bool isFolder) {
        return ftp && ftp->RemoveItem(ftpPath, isFolder, run);
    };
    services.prompt = host_.prompt;
    // The list's folder is a place of the dialog, where it starts before a folder was chosen.
    const std::string listFolder = host_.treeFolder ? host_.treeFolder().fsPath : std::string();
    services.chooseFolder = [listFolder](const Text& title, const std::string& initialFsFolder) {
        return BrowseForFolder(initialFsFolder, title, false, listFolder);
    };
    QTableView* view = host_.view;
    services.setPainting = [view](bool on) { view->setUpdatesEnabled(on); };
    RunListItemOperation(*host_.model, static_cast<ItemOperation>(operation), SelectedRows(), services);
}

void FileListCommands::InvertSelection()
{
    QTableView* view = host_.view;
    const int count = host_.model->RowCount();
    if (count > 0)
        view->selectionModel()->select(
            QItemSelection(host_.model->index(0, 0), host_.model->index(count - 1, 0)),
            QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
}

void FileListCommands::ClearList()
{
    ListCommandClaim claim(*host_.run);
    if (claim.held())
        host_.model->ClearRows();
}

void FileListCommands::BeginRenameSelected()
{
    const std::vector<int> rows = SelectedRows();
    if (rows.empty())
        return;
    QTableView* view = host_.view;
    QModelIndex current = view->currentIndex();
    if (!current.isValid() || std::find(rows.begin(), rows.end(), current.row()) == rows.end())
        current = host_.model->index(rows.front(), kColumnName);
    inlineRenameItems_ = rows;
    if (rows.size() > 1)
        ShowStatus("任意修改其中一个名称，所有被选项目将按照编号改名"_t);
    const QModelIndex nameCell = host_.model->index(current.row(), kColumnName);
    view->selectionModel()->setCurrentIndex(nameCell, QItemSelectionModel::NoUpdate);
    view->scrollTo(nameCell);
    editor_.Open(view, current.row(), RowName(*host_.model, current.row()));
}

void FileListCommands::EditRowName(int row)
{
    inlineRenameItems_.clear();
    const QModelIndex nameCell = host_.model->index(row, kColumnName);
    host_.view->setCurrentIndex(nameCell);
    host_.view->scrollTo(nameCell);
    editor_.Open(host_.view, row, RowName(*host_.model, row));
}

void FileListCommands::FinishInlineRename(int row, const Text& edited)
{
    const std::vector<int> rows = std::move(inlineRenameItems_);
    inlineRenameItems_.clear();
    if (edited.empty() || row < 0 || row >= host_.model->RowCount() || edited == RowName(*host_.model, row))
        return;
    ListCommandClaim claim(*host_.run);
    if (!claim.held())
        return;
    FinishListRename(*host_.model, row, edited, rows, *host_.ftp);
}

void FileListCommands::CreateNewFileOrFolder(bool isFolder)
{
    const TreeFolder folder = host_.treeFolder ? host_.treeFolder() : TreeFolder{};
    if (folder.path.empty()) {
        ShowStatus("必须选择一个（左边目录树的）目录节点才能新建"_t);
        return;
    }
    if (IsFtpPath(folder.path)) {
        // A remote folder stands for both commands: no empty file is sent to a server.
        int row = -1;
        {
            ListCommandClaim claim(*host_.run);
            if (!claim.held())
                return;
            const Text made = host_.createRemoteFolder ? host_.createRemoteFolder() : Text();
            if (made.empty())
                return;
            row = host_.model->AddFileRow(made, true);
        }
        host_.model->FitColumns(0);
        EditRowName(row);
        return;
    }
    std::string path;
    int error = 0;
    {
        ListCommandClaim claim(*host_.run);
        if (!claim.held())
            return;
        path = FreeNewItemPath(folder.fsPath, isFolder);
        error = CreateNewItem(path, isFolder);
        if (error == 0)
            host_.model->AddLocalRow(path, isFolder);
    }
    if (error != 0) {
        ShowMessage("新建"_t + (isFolder ? "文件夹"_t : "文件"_t) +
                    "失败！请检查该路径下是否可写：\r\n\r\n"_t + folder.path);
        return;
    }
    const int row = host_.model->RowCount() - 1;
    host_.model->FitColumns(0);
    EditRowName(row);
}

void FileListCommands::EditWebPageTitle()
{
    const int row = host_.view->currentIndex().row();
    if (row < 0 || row >= host_.model->RowCount() || IsFtpPath(host_.model->CellText(row, kColumnFolder)))
        return;
    const std::string path = host_.model->RowFsPath(row);
    Text title;
    if (!ShowInfoInputDialog(
            WebFileTitle(path),
            "网页标题是显示在浏览器标题栏的内容。请输入该网页文件新的标题（若该文件不为网页文件，修改标题将可能导致该文件发生损坏数据等结果）"_t,
            Text(), host_.view->window(), &title))
        return;
    const Text shownPath = RowFullPath(*host_.model, row);
    bool written = false;
    {
        ListCommandClaim claim(*host_.run);  // the expansion shares the batch engine
        if (!claim.held())
            return;
        written = SetWebPageTitle(
            path, host_.expandPlaceholders ? host_.expandPlaceholders(title, shownPath, path) : title);
    }
    if (!written)
        ShowMessage("修改网页标题失败！\r\n\r\n"_t + shownPath);
}
