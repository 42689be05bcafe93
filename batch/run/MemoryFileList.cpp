#include "batch/run/MemoryFileList.h"

#include "core/text/PathParts.h"
#include "platform/FileOps.h"

namespace {

bool ValidCell(int rowCount, int row, int column)
{
    return row >= 0 && row < rowCount && column >= 0 && column < 9;
}

}  // namespace

int MemoryFileList::AddRow(const Text& folder, const Text& name, bool isFolder)
{
    Row row;
    row.cells[kColumnName] = name;
    row.cells[kColumnFolder] = folder;
    row.isFolder = isFolder;
    rows_.push_back(std::move(row));
    return RowCount() - 1;
}

Text MemoryFileList::CellText(int row, int column) const
{
    return ValidCell(RowCount(), row, column)
               ? rows_[static_cast<size_t>(row)].cells[static_cast<size_t>(column)]
               : Text();
}

void MemoryFileList::SetCellText(int row, int column, const Text& text)
{
    if (!ValidCell(RowCount(), row, column))
        return;
    Row& changed = rows_[static_cast<size_t>(row)];
    changed.cells[static_cast<size_t>(column)] = text;
    if (column == kColumnName || column == kColumnFolder)
        changed.key = NewRowKey();  // another item now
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
