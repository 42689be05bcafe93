#include "batch/run/ItemsInsideFolders.h"

#include "core/text/FtpPathText.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace {

// The nearest of `folders` (path -> item) that is `path` or holds it; 0 when none.
int NearestFolderItem(const std::unordered_map<std::string, int>& folders, const std::string& path)
{
    std::size_t end = path.size();
    while (end > 1) {
        const auto found = folders.find(path.substr(0, end));
        if (found != folders.end())
            return found->second;
        end = path.rfind('/', end - 1);
        if (end == std::string::npos || end == 0)
            break;
    }
    return 0;
}

// A local row the run works on (not the parent entry, not an FTP row).
bool IsLocalItem(const BatchRun& run, int item, int row)
{
    if (item == 1 && RowName(run.list, row) == Text(".."))
        return false;
    return !IsFtpPath(run.list.CellText(row, kColumnFolder));
}

}  // namespace

std::vector<int> LastItemsInside(const BatchRun& run)
{
    const int count = std::max(run.itemCount, 0);
    std::unordered_map<std::string, int> folders;  // a folder item's path -> the item
    for (int i = 1; i <= count; ++i) {
        const int row = run.RowOfItem(i);
        if (run.list.RowIsFolder(row) && IsLocalItem(run, i, row))
            folders.emplace(run.list.RowFsPath(row), i);
    }
    if (folders.empty())
        return {};

    // Each item is noted with the nearest folder item that holds it; the folders then hand their
    // last item on to the folder item that holds them, the deepest first.
    std::vector<int> last(static_cast<std::size_t>(count) + 1, 0);
    std::vector<int> holder(static_cast<std::size_t>(count) + 1, 0);
    std::string lastFolder;
    int lastHolder = 0;
    bool haveLast = false;
    for (int i = 1; i <= count; ++i) {
        const int row = run.RowOfItem(i);
        if (!IsLocalItem(run, i, row))
            continue;
        std::string folder = run.list.RowFsFolder(row);
        if (!haveLast || folder != lastFolder) {
            lastHolder = NearestFolderItem(folders, folder);
            lastFolder = std::move(folder);
            haveLast = true;
        }
        if (lastHolder == 0 || lastHolder == i)
            continue;
        holder[static_cast<std::size_t>(i)] = lastHolder;
        int& held = last[static_cast<std::size_t>(lastHolder)];
        held = std::max(held, i);
    }
    std::vector<std::pair<std::size_t, int>> byDepth;  // (depth, folder item)
    byDepth.reserve(folders.size());
    for (const auto& [path, item] : folders)
        byDepth.emplace_back(static_cast<std::size_t>(std::count(path.begin(), path.end(), '/')), item);
    std::sort(byDepth.begin(), byDepth.end(), std::greater<>());
    bool anyWaits = false;
    for (const auto& [depth, item] : byDepth) {
        const auto index = static_cast<std::size_t>(item);
        if (const int outer = holder[index]) {
            int& outerLast = last[static_cast<std::size_t>(outer)];
            outerLast = std::max({outerLast, last[index], item});
        }
    }
    for (int i = 1; i <= count; ++i) {
        int& after = last[static_cast<std::size_t>(i)];
        if (after <= i)
            after = 0;
        anyWaits = anyWaits || after != 0;
    }
    if (!anyWaits)
        return {};
    return last;
}
