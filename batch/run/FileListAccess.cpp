#include "batch/run/FileListAccess.h"

#include "core/files/FolderNaming.h"
#include "core/text/Dates.h"
#include "core/text/Sizes.h"
#include "platform/DirectoryEnumerator.h"
#include "platform/FsPath.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>

bool LocalItemIsGone(const std::string& fsPath)
{
    struct stat status {};
    return ::lstat(fsPath.c_str(), &status) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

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

std::vector<int> FileListAccess::RowsWithPreviewText() const
{
    std::vector<int> rows(static_cast<size_t>(std::max(RowCount(), 0)));
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = static_cast<int>(i);
    return rows;
}

std::string FileListAccess::RowFsFolder(int row) const
{
    return CellText(row, kColumnFolder).ToFsName();
}

std::string FileListAccess::RowFsName(int row) const
{
    return CellText(row, kColumnName).ToFsName();
}

std::string FileListAccess::RowFsPath(int row) const
{
    return JoinFsPath(RowFsFolder(row), RowFsName(row));
}

void FileListAccess::RowFsPathInto(int row, std::string& out) const
{
    out = RowFsPath(row);
}

bool FileListAccess::RowIsFtp(int row) const
{
    return IsFtpPath(CellText(row, kColumnFolder));
}

void FileListAccess::SetRenamedRow(int row, const Text& name, const Text& mark)
{
    SetCellText(row, kColumnName, name);
    SetCellText(row, kColumnPreview, mark);
}

void FileListAccess::SetRowFsPath(int row, const std::string& fsPath)
{
    const auto [folder, name] = SplitFsPath(fsPath);
    SetCellText(row, kColumnName, FsNameText(name, nullptr, NamingForName(folder, name)));
    SetCellText(row, kColumnFolder, FsPathTextInFolders(folder));
}

void FileListAccess::SetRowTimes(int row, const RowTimes& times, const Text& mark)
{
    if (times.modified)
        SetCellText(row, kColumnModified, LocalTimeText(*times.modified));
    if (times.accessed)
        SetCellText(row, kColumnAccessed, LocalTimeText(*times.accessed));
    SetCellText(row, kColumnPreview, mark);
}

void FileListAccess::RefreshRowDetails(int row)
{
    const std::string fsPath = RowFsPath(row);
    if (const std::optional<platform::EntryStatus> status = platform::StatPath(fsPath))
        ShowRowDetails(row, *status);
    else if (LocalItemIsGone(fsPath))
        ShowRowGone(row);
}

void FileListAccess::ShowRowGone(int row)
{
    for (const ListColumn column :
         {kColumnSize, kColumnAttributes, kColumnCreated, kColumnModified, kColumnAccessed})
        SetCellText(row, column, Text());
}

void FileListAccess::ShowRowDetails(int row, const platform::EntryStatus& status)
{
    SetCellText(row, kColumnSize, status.size != 0 && !status.isDir ? FormatSize(status.size) : Text());
    SetCellText(row, kColumnCreated, LocalTimeText(status.created));
    SetCellText(row, kColumnModified, LocalTimeText(status.modified));
    SetCellText(row, kColumnAccessed, LocalTimeText(status.accessed));
}

void FileListAccess::AddLocalRow(const std::string& fsPath, std::optional<bool> isFolder)
{
    AddFileRows({{Text::FromFsName(fsPath), isFolder, std::nullopt, fsPath}});
}

void FileListAccess::AddFileRows(const std::vector<ItemToAdd>& items)
{
    AddFileRows(items.size(), [&items](std::size_t i) { return items[i]; });
}

void FileListAccess::AddFileRows(std::size_t count, const std::function<ItemToAdd(std::size_t)>& itemAt)
{
    for (std::size_t i = 0; i < count; ++i) {
        const ItemToAdd item = itemAt(i);
        if (item.fsPath.empty()) {
            AddFileRow(item.path, item.isFolder);
            continue;
        }
        const int row = AddFileRow(Text::FromFsName(item.fsPath), item.isFolder);
        SetRowFsPath(row, item.fsPath);
    }
}

std::optional<std::int64_t> FileListAccess::RowSize(int) const
{
    return std::nullopt;
}
