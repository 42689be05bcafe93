#include "batch/run/MemoryFileList.h"

#include "core/files/FolderNaming.h"
#include "core/text/PathParts.h"
#include "platform/FileOps.h"
#include "platform/FsPath.h"

namespace {

bool ValidCell(int rowCount, int row, ListColumn column)
{
    return row >= 0 && row < rowCount && column >= 0 && column < kListColumnCount;
}

}  // namespace

int MemoryFileList::AddRow(const Text& folder, const Text& name, bool isFolder, std::string fsFolder,
                           std::string fsName)
{
    Row row;
    row.cells[kColumnName] = name;
    row.cells[kColumnFolder] = folder;
    row.isFolder = isFolder;
    row.fsFolder = std::move(fsFolder);
    row.fsName = std::move(fsName);
    rows_.push_back(std::move(row));
    return RowCount() - 1;
}

int MemoryFileList::AddFsRow(const std::string& fsFolder, const std::string& fsName, bool isFolder)
{
    // Shown as the list shows it: a GBK name decoded, not "?".
    return AddRow(FsPathTextInFolders(fsFolder), FsNameText(fsName, nullptr, NamingForName(fsFolder, fsName)),
                  isFolder, fsFolder, fsName);
}

Text MemoryFileList::CellText(int row, ListColumn column) const
{
    return ValidCell(RowCount(), row, column)
               ? rows_[static_cast<size_t>(row)].cells[static_cast<size_t>(column)]
               : Text();
}

void MemoryFileList::SetCellText(int row, ListColumn column, const Text& text)
{
    if (!ValidCell(RowCount(), row, column))
        return;
    Row& changed = rows_[static_cast<size_t>(row)];
    changed.cells[static_cast<size_t>(column)] = text;
    if (column == kColumnName || column == kColumnFolder)
        changed.key = NewRowKey();  // another item now
    if (column == kColumnName)
        changed.fsName.clear();
    else if (column == kColumnFolder)
        changed.fsFolder.clear();
}

std::string MemoryFileList::RowFsFolder(int row) const
{
    if (row < 0 || row >= RowCount() || rows_[static_cast<size_t>(row)].fsFolder.empty())
        return FileListAccess::RowFsFolder(row);
    return rows_[static_cast<size_t>(row)].fsFolder;
}

std::string MemoryFileList::RowFsName(int row) const
{
    if (row < 0 || row >= RowCount() || rows_[static_cast<size_t>(row)].fsName.empty())
        return FileListAccess::RowFsName(row);
    return rows_[static_cast<size_t>(row)].fsName;
}

void MemoryFileList::SetRowFsPath(int row, const std::string& fsPath)
{
    if (row < 0 || row >= RowCount())
        return;
    FileListAccess::SetRowFsPath(row, fsPath);
    const auto [folder, name] = SplitFsPath(fsPath);
    rows_[static_cast<size_t>(row)].fsFolder = folder;
    rows_[static_cast<size_t>(row)].fsName = name;
}

bool MemoryFileList::RowIsFolder(int row) const
{
    return row >= 0 && row < RowCount() && rows_[static_cast<size_t>(row)].isFolder;
}

std::uint64_t MemoryFileList::RowKey(int row) const
{
    return row >= 0 && row < RowCount() ? rows_[static_cast<size_t>(row)].key : 0;
}

void MemoryFileList::ClearRows()
{
    rows_.clear();
    selected_.clear();
}

int MemoryFileList::AddFileRow(const Text& path, std::optional<bool> isFolder)
{
    const bool folder =
        isFolder ? *isFolder : platform::KindOfItem(path.ToFsName()) == platform::ItemKind::Folder;
    return AddRow(PathFolderPart(path, true), PathNamePart(path, true), folder);
}

void MemoryFileList::AddFileRows(std::size_t count, const std::function<ItemToAdd(std::size_t)>& itemAt)
{
    for (std::size_t i = 0; i < count; ++i) {
        const ItemToAdd item = itemAt(i);
        if (item.fsPath.empty()) {
            AddFileRow(item.path, item.isFolder);
            continue;
        }
        const auto [fsFolder, fsName] = SplitFsPath(item.fsPath);
        AddFsRow(
            fsFolder, fsName,
            item.isFolder ? *item.isFolder : platform::KindOfItem(item.fsPath) == platform::ItemKind::Folder);
    }
}
