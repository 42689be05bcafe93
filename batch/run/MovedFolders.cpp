#include "batch/run/MovedFolders.h"

#include "core/text/FtpPathText.h"
#include "platform/FsPath.h"

#include <utility>

void MovedFolders::Record(const std::string& from, const std::string& to)
{
    if (from != to)
        moved_[from] = to;
}

std::size_t MovedFolders::MovedPrefix(const std::string& path, const std::string** to) const
{
    // Walks up from the path itself: each of its folders is looked up once.
    std::size_t end = path.size();
    while (end > 1) {
        const auto found = moved_.find(path.substr(0, end));
        if (found != moved_.end()) {
            *to = &found->second;
            return end;
        }
        end = path.rfind('/', end - 1);
        if (end == std::string::npos || end == 0)
            break;
    }
    return 0;
}

std::string MovedFolders::Follow(std::string path) const
{
    if (moved_.empty())
        return path;
    std::string now = std::move(path);
    // A folder renamed inside a folder that was renamed later leads on to the later one; each
    // move is taken at most once, so folders that swapped places cannot hold the walk.
    for (std::size_t step = 0; step < moved_.size(); ++step) {
        const std::string* to = nullptr;
        const std::size_t length = MovedPrefix(now, &to);
        if (length == 0)
            break;
        now = *to + now.substr(length);
    }
    return now;
}

void MovedFolders::CarryRows(FileListAccess& list) const
{
    if (moved_.empty())
        return;
    // Rows of one folder mostly come together: the folder is followed once for them.
    std::string lastFolder;
    std::string lastFollowed;
    bool haveLast = false;
    for (int row = 0; row < list.RowCount(); ++row) {
        // The parent entry names the list's folder, not an item in it.
        if (IsFtpPath(list.CellText(row, kColumnFolder)) || RowName(list, row) == Text(".."))
            continue;
        std::string folder = list.RowFsFolder(row);
        if (!haveLast || folder != lastFolder) {
            lastFollowed = Follow(folder);
            lastFolder = std::move(folder);
            haveLast = true;
        }
        if (lastFollowed != lastFolder)
            list.SetRowFsPath(row, JoinFsPath(lastFollowed, list.RowFsName(row)));
    }
}
