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
#include <string>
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

// Hands `take(i, node)` the device and inode of the item at the path `pathInto(i, path)` gives,
// for each i below `count` (a link at the end followed), reading a batch of paths with few system
// calls; a path that cannot be read is passed over.
template <typename PathInto, typename Take>
void ReadNodesOfPaths(std::size_t count, const PathInto& pathInto, const Take& take)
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
            pathInto(start + k, paths[k]);
            requests[k].folder = AT_FDCWD;
            requests[k].name = paths[k].c_str();
        }
        statuses.Read(requests);
        for (std::size_t k = 0; k < size; ++k)
            if (requests[k].error == 0)
                take(start + k, platform::FileNode{requests[k].status.st_dev, requests[k].status.st_ino});
    }
}

// ReadNodesOfPaths for the items of list rows `rowAt(i)`.
template <typename RowAt, typename Take>
void ReadNodes(const FileListAccess& list, std::size_t count, const RowAt& rowAt, const Take& take)
{
    ReadNodesOfPaths(
        count, [&](std::size_t i, std::string& path) { list.RowFsPathInto(rowAt(i), path); }, take);
}

// A row of a local item: not an FTP row, nor the list's ".." row.
bool IsLocalItemRow(const FileListAccess& list, int row)
{
    return !list.RowIsFtp(row) && !(row == 0 && RowName(list, row) == Text(".."));
}

// The paths of a record's changes where the answer 覆盖 put a file in place of another: the new
// file's path and where the replaced one waits for undo. A new kind of change does not compile
// until it says here whether it can replace a file.
struct ReplacedFilePaths {
    std::vector<std::string>& paths;

    void Add(const std::string& path, const std::string& keptPath) const
    {
        if (keptPath.empty())
            return;
        paths.push_back(path);
        paths.push_back(keptPath);
    }
    void operator()(const std::vector<PathChangeEntry>& changes) const
    {
        for (const PathChangeEntry& change : changes)
            Add(change.newPath, change.keptPath);
    }
    void operator()(const std::vector<SplitUndoEntry>& changes) const
    {
        for (const SplitUndoEntry& change : changes)
            for (const WrittenFile& part : change.parts)
                Add(part.path, part.keptPath);
    }
    void operator()(const std::vector<MergeUndoEntry>& changes) const
    {
        for (const MergeUndoEntry& change : changes)
            Add(change.merged.path, change.merged.keptPath);
    }
    void operator()(const std::vector<ImageUndoEntry>& changes) const
    {
        for (const ImageUndoEntry& change : changes)
            Add(change.newFile.path, change.newFile.keptPath);
    }
    // Renames never replace; the other kinds change their files in place.
    void operator()(const RenameUndoList&) const {}
    void operator()(const TimeUndoList&) const {}
    void operator()(const std::vector<ContentUndoEntry>&) const {}
    void operator()(const std::vector<AttributeUndoEntry>&) const {}
    void operator()(const std::vector<ShortcutUndoEntry>&) const {}
    void operator()(const std::vector<TagUndoEntry>&) const {}
    void operator()(const std::vector<CipherUndoEntry>&) const {}
};

// The row shows its item's size and times as they are now, and with `attributesToo` its attributes.
void ShowRowAfresh(FileListAccess& list, int row, bool attributesToo)
{
    list.RefreshRowDetails(row);
    if (!attributesToo)
        return;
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

void ChangedFileRows::Note(int row, std::optional<FileChange> change)
{
    changed_.push_back({row, change});
}

void ChangedFileRows::ShowOtherRows(FileListAccess& list, FileChangeKind kind)
{
    const bool sameForEveryFile = kind == FileChangeKind::SameTimesOrAttributes;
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
        if (!changedRow[static_cast<std::size_t>(row)] && IsLocalItemRow(list, row))
            others.push_back(row);
    }
    if (others.empty() && sameForEveryFile)
        return;  // the usual run of a whole list: nothing to read

    // Each change's files: before (where known) and after, with the change's place in the run. A
    // file the column did not know is read now: its last state stands for it after every change,
    // and its row is shown afresh (the undo record's look at what the run left may have moved the
    // file's access time since the row was shown). Every changed row is read: one whose file
    // another program has removed since shows that it is gone.
    struct Sighting {
        platform::FileNode file;
        std::uint32_t change = 0;  // into changed_
        bool after = false;
    };
    std::vector<Sighting> sightings;
    sightings.reserve(2 * changed_.size());
    for (std::size_t i = 0; i < changed_.size(); ++i) {
        if (const std::optional<FileChange>& change = changed_[i].file) {
            sightings.push_back({change->before, static_cast<std::uint32_t>(i), false});
            sightings.push_back({change->after, static_cast<std::uint32_t>(i), true});
        }
    }
    std::vector<bool> changedRead(changed_.size());
    ReadNodes(
        list, changed_.size(), [&](std::size_t i) { return changed_[i].row; },
        [&](std::size_t i, const platform::FileNode& node) {
            changedRead[i] = true;
            if (!changed_[i].file)
                sightings.push_back({node, static_cast<std::uint32_t>(i), true});
        });
    std::vector<int> stale;
    bool changedFileGone = false;
    for (std::size_t i = 0; i < changed_.size(); ++i) {
        if (!changed_[i].file || !changedRead[i])
            stale.push_back(changed_[i].row);
        changedFileGone = changedFileGone || !changedRead[i];
    }
    std::sort(sightings.begin(), sightings.end(), [](const Sighting& a, const Sighting& b) {
        return SameNode(a.file, b.file) ? a.change < b.change : NodeLess(a.file, b.file);
    });

    // A change's row is stale where a later change met the file it left.
    std::vector<platform::FileNode> leftFiles;  // the files the changes left, in order
    for (std::size_t first = 0; first < sightings.size();) {
        std::size_t end = first + 1;
        while (end < sightings.size() && SameNode(sightings[end].file, sightings[first].file))
            ++end;
        const std::size_t lastChange = sightings[end - 1].change;
        bool left = false;
        for (std::size_t k = first; k < end; ++k) {
            if (!sightings[k].after)
                continue;
            left = true;
            if (!sameForEveryFile && sightings[k].change < lastChange)
                stale.push_back(changed_[sightings[k].change].row);
        }
        if (left)
            leftFiles.push_back(sightings[first].file);
        first = end;
    }

    if (leftFiles.empty() && !changedFileGone)
        others.clear();
    std::vector<bool> otherRead(others.size());
    ReadNodes(
        list, others.size(), [&](std::size_t k) { return others[k]; },
        [&](std::size_t k, const platform::FileNode& node) {
            otherRead[k] = true;
            if (std::binary_search(leftFiles.begin(), leftFiles.end(), node, NodeLess))
                stale.push_back(others[k]);
        });
    // A row that named a removed file (by the same path, by a link to it, by a name of it that
    // another program removed) cannot be found by the file's inode; it cannot be read either, and
    // is shown afresh.
    for (std::size_t k = 0; k < others.size(); ++k)
        if (!otherRead[k])
            stale.push_back(others[k]);

    std::sort(stale.begin(), stale.end());
    stale.erase(std::unique(stale.begin(), stale.end()), stale.end());
    for (const int row : stale)
        ShowRowAfresh(list, row, sameForEveryFile);
}

void ShowRowsOfReplacedFiles(FileListAccess& list, const UndoRecord& record)
{
    std::vector<std::string> paths;
    record.Visit(ReplacedFilePaths{paths});
    if (paths.empty())
        return;  // the usual run: nothing replaced, nothing to read
    // The files there now, read at the end: a later change of the run is seen too.
    std::vector<platform::FileNode> files;
    ReadNodesOfPaths(
        paths.size(), [&](std::size_t i, std::string& path) { path = paths[i]; },
        [&](std::size_t, const platform::FileNode& node) { files.push_back(node); });
    std::sort(files.begin(), files.end(), NodeLess);

    std::vector<int> rows;
    for (int row = 0; row < list.RowCount(); ++row)
        if (IsLocalItemRow(list, row))
            rows.push_back(row);
    std::vector<int> stale;
    ReadNodes(
        list, rows.size(), [&](std::size_t k) { return rows[k]; },
        [&](std::size_t k, const platform::FileNode& node) {
            if (std::binary_search(files.begin(), files.end(), node, NodeLess))
                stale.push_back(rows[k]);
        });
    for (const int row : stale)
        ShowRowAfresh(list, row, true);
}
