#include "batch/run/FileListAccess.h"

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
