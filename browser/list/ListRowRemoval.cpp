#include "browser/list/ListRowRemoval.h"

#include "browser/list/FileListModel.h"

void RemoveListRows(FileListModel& list, const std::vector<int>& rows)
{
    constexpr std::size_t kOneByOne = 64;
    if (rows.size() <= kOneByOne) {
        for (auto it = rows.rbegin(); it != rows.rend(); ++it)
            list.RemoveFileRow(*it);
        return;
    }
    list.RemoveFileRows(rows);
}
