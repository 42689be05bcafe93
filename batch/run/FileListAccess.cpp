#include "batch/run/FileListAccess.h"

#include <atomic>

Text RowName(const FileListAccess& list, int row)
{
    return list.CellText(row, kColumnName);
}

std::uint64_t NewRowKey()
{
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

Text RowFullPath(const FileListAccess& list, int row)
{
    // Local and FTP paths both use "/" here.
    return list.CellText(row, kColumnFolder) + Text("/") + list.CellText(row, kColumnName);
}

void FileListAccess::AddFileRows(const std::vector<ItemToAdd>& items)
{
    for (const ItemToAdd& item : items)
        AddFileRow(item.path, item.isFolder);
}

std::optional<std::int64_t> FileListAccess::RowSize(int) const
{
    return std::nullopt;
}

std::string FileListAccess::RowFsPath(int row) const
{
    return RowFullPath(*this, row).ToFsName();
}
