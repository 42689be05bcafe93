#include "batch/run/SizeColumn.h"

#include "core/text/FtpPathText.h"
#include "core/text/Sizes.h"

#include <sys/stat.h>

void RefreshSizeColumn(FileListAccess& list)
{
    for (int row = 0; row < list.RowCount(); ++row) {
        if (list.RowIsFolder(row) || IsFtpPath(list.CellText(row, kColumnFolder)))
            continue;
        struct stat info {};
        if (::stat(list.RowFsPath(row).c_str(), &info) != 0 || S_ISDIR(info.st_mode))
            continue;
        list.SetCellText(row, kColumnSize, FormatSize(static_cast<std::int64_t>(info.st_size)));
    }
    list.FitColumns(0, kColumnSize);
}

void FitDetailColumns(FileListAccess& list)
{
    for (const ListColumn column : {kColumnSize, kColumnCreated, kColumnModified, kColumnAccessed})
        list.FitColumns(0, column);
}
