#include "batch/run/FileListAccess.h"

#include <cctype>

bool IsFtpPath(const Text& path)
{
    if (path.size() < 4)
        return false;
    const char* want = "ftp:";
    for (int i = 0; i < 4; ++i)
        if (std::tolower(path.at(static_cast<Text::size_type>(i))) != want[i])
            return false;
    return true;
}

Text RowFullPath(const FileListAccess& list, int row)
{
    // Local and FTP paths both use "/" here.
    return list.CellText(row, kColumnFolder) + Text("/") + list.CellText(row, kColumnName);
}
