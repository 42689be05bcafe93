#include "batch/run/FileListAccess.h"

Text RowFullPath(const FileListAccess& list, int row)
{
    // Local and FTP paths both use "/" here.
    return list.CellText(row, kColumnFolder) + Text("/") + list.CellText(row, kColumnName);
}
