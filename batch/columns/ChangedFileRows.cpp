#include "batch/columns/ChangedFileRows.h"

#include "core/files/AttributeText.h"
#include "platform/FileAttributes.h"
#include "platform/FileStatusBatch.h"
#include "platform/FsPath.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace {

bool NodeLess(const platform::FileNode& a, const platform::FileNode& b)
{
    return a.device != b.device ? a.device < b.device : a.inode < b.inode;
}

bool SameNode(const platform::FileNode& a, const platform::FileNode& b)
{
    return a.device == b.device && a.inode == b.inode;
}

// Hands `take(i, node)` the device and inode of the item of list row `rowAt(i)`, for each i below
// `count` (a link at the end followed), reading a batch of rows with few system calls; a row that
// cannot be read is passed over.
template <typename RowAt, typename Take>
void ReadNodes(const FileListAccess& list, std::size_t count, const RowAt& rowAt, const Take& take)
{
    if (count == 0)
        return;
    constexpr std::size_t kBatch = 256;
    platform::FileStatusBatch statuses;
    std::vector<std::string> paths(std::min(kBatch, count));
    std::vector<platform::FileStatusRequest> requests;
    for (std::size_t start = 0; start < count; start += kBatch) {
        const std::size_t size = std::min(kBatch, count - start);
        requests.assign(size, {});
        for (std::size_t k = 0; k < size; ++k) {
            list.RowFsPathInto(rowAt(start + k), paths[k]);
            requests[k].folder = AT_FDCWD;
            requests[k].name = paths[k].c_str();
        }
        statuses.Read(requests);
        for (std::size_t k = 0; k < size; ++k)
            if (requests[k].error == 0)
                take(start + k, platform::FileNode{requests[k].status.st_dev, requests[k].status.st_ino});
    }
}

// The row shows its item's size, times and attributes as they are now.
void ShowRowAfresh(FileListAccess& list, int row)
{
    list.RefreshRowDetails(row);
    const std::string fsPath = list.RowFsPath(row);
    struct stat status {};
    if (::stat(fsPath.c_str(), &status) != 0)
        return;
    int attributes = platform::ReadFileAttributes(fsPath, status.st_mode, SplitFsPath(fsPath).second);
    if (list.RowIsFolder(row))
        attributes |= platform::kAttributeDirectory;
    list.SetCellText(row, kColumnAttributes, AttributeText(attributes));
}

}  // namespace

void ChangedFileRows::Note(int row, std::optional<platform::FileNode> file)
{
    changed_.push_back({row, file});
}

void ChangedFileRows::ShowOtherRows(FileListAccess& list, bool changesAlike)
{
    const int rowCount = list.RowCount();
    std::erase_if(changed_,
                  [rowCount](const Changed& change) { return change.row < 0 || change.row >= rowCount; });
    if (changed_.empty())
        return;
    std::vector<bool> changedRow(static_cast<std::size_t>(rowCount));
    for (const Changed& change : changed_)
        changedRow[static_cast<std::size_t>(change.row)] = true;
    // The other rows of the list, apart from FTP rows and the list's ".." row.
    std::vector<int> others;
    for (int row = 0; row < rowCount; ++row) {
        if (changedRow[static_cast<std::size_t>(row)] || list.RowIsFtp(row))
            continue;
        if (row == 0 && RowName(list, row) == Text(".."))
            continue;
        others.push_back(row);
    }
    if (others.empty() && changesAlike)
        return;                        // the usual run of a whole list: nothing to read
    std::vector<std::size_t> unknown;  // the changes whose file the column did not know
    for (std::size_t i = 0; i < changed_.size(); ++i)
        if (!changed_[i].file)
            unknown.push_back(i);
    ReadNodes(
        list, unknown.size(), [&](std::size_t i) { return changed_[unknown[i]].row; },
        [&](std::size_t i, const platform::FileNode& node) { changed_[unknown[i]].file = node; });

    // The changes by file, each file's in the order they were made: the last one's row shows the
    // file as that change left it, the rows of the earlier ones are stale.
    std::vector<int> stale;
    std::vector<std::pair<platform::FileNode, int>> files;  // (file, row)
    files.reserve(changed_.size());
    for (const Changed& change : changed_)
        if (change.file)
            files.emplace_back(*change.file, change.row);
    if (files.empty())
        return;
    std::stable_sort(files.begin(), files.end(),
                     [](const auto& a, const auto& b) { return NodeLess(a.first, b.first); });
    if (!changesAlike)
        for (std::size_t i = 0; i + 1 < files.size(); ++i)
            if (SameNode(files[i].first, files[i + 1].first))
                stale.push_back(files[i].second);

    ReadNodes(
        list, others.size(), [&](std::size_t i) { return others[i]; },
        [&](std::size_t i, const platform::FileNode& node) {
            const auto found =
                std::lower_bound(files.begin(), files.end(), node,
                                 [](const auto& a, const auto& b) { return NodeLess(a.first, b); });
            if (found != files.end() && SameNode(found->first, node))
                stale.push_back(others[i]);
        });

    std::sort(stale.begin(), stale.end());
    stale.erase(std::unique(stale.begin(), stale.end()), stale.end());
    for (const int row : stale)
        ShowRowAfresh(list, row);
}
