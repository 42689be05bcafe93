#pragma once
// What the batch engine sees of the file list 列表框. The list is one model on the UI thread; a
// manual run works on it directly (on the UI thread), the automatic preview on a snapshot.
//
// Rows and columns (ListColumn) are numbered from 0. Local folders use "/"; FTP folders begin
// with "ftp:".

#include "core/text/FtpPathText.h"
#include "core/text/Text.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {
struct EntryStatus;
}

// The list's columns, counted from 0 everywhere: every call that names a column takes one of these.
enum ListColumn : int {
    kColumnName = 0,
    kColumnPreview = 1,
    kColumnSize = 2,
    kColumnType = 3,
    kColumnAttributes = 4,
    kColumnCreated = 5,
    kColumnModified = 6,
    kColumnAccessed = 7,
    kColumnFolder = 8,
};
inline constexpr int kListColumnCount = 9;
// Every column in order, for loops over them.
inline constexpr ListColumn kListColumns[kListColumnCount] = {
    kColumnName,    kColumnPreview,  kColumnSize,     kColumnType,  kColumnAttributes,
    kColumnCreated, kColumnModified, kColumnAccessed, kColumnFolder};

class FileListAccess {
public:
    virtual ~FileListAccess() = default;

    virtual int RowCount() const = 0;
    // The selected rows in the list's order; empty when none is selected.
    virtual std::vector<int> SelectedRows() const = 0;
    virtual Text CellText(int row, ListColumn column) const = 0;
    virtual void SetCellText(int row, ListColumn column, const Text& text) = 0;
    // The 名称 cell `name` and the 预览 cell `mark` of a row a run renamed, as one change: a run
    // sets both for every row, and a shown list then repaints and re-measures the row once.
    virtual void SetRenamedRow(int row, const Text& name, const Text& mark);
    // The rows whose 预览 cell may hold a text, in ascending order; every other row's is empty.
    // By default every row; a list that keeps track answers with the few a preview wrote.
    virtual std::vector<int> RowsWithPreviewText() const;
    // The row shows a folder (its icon is the folder icon).
    virtual bool RowIsFolder(int row) const = 0;
    // The size in bytes the row holds for its item; nothing when the row has none.
    virtual std::optional<std::int64_t> RowSize(int row) const;
    // The row's key: given when the row enters the list and renewed when its name or folder
    // changes; no other row of any list ever gets it. A text computed for a row finds that row
    // again by its key after a reload or a sort, or finds it gone.
    virtual std::uint64_t RowKey(int row) const = 0;

    // The real bytes of a local row's folder and name on the file system. An action on the item
    // uses them: the cell texts lose the bytes of names that are not valid UTF-8. By default (and
    // for FTP rows) the bytes of the cell texts.
    virtual std::string RowFsFolder(int row) const;
    virtual std::string RowFsName(int row) const;
    std::string RowFsPath(int row) const;
    // RowFsPath into `out`, in the room it has: a run over many rows then needs no new string for
    // each. By default through RowFsPath.
    virtual void RowFsPathInto(int row, std::string& out) const;
    // The row is an FTP item (its 目录 cell begins with "ftp:"). By default from the cell's text.
    virtual bool RowIsFtp(int row) const;
    // Points the row at a local item by its real bytes; the name and 目录 cells show their text.
    virtual void SetRowFsPath(int row, const std::string& fsPath);

    // Times a run gave a local row's item, in seconds since the epoch (none: the cell stays).
    struct RowTimes {
        std::optional<std::int64_t> modified;
        std::optional<std::int64_t> accessed;
    };
    // The row's 修改 and 访问 cells show the times and its 预览 cell `mark`, as one change of the
    // row. By default through SetCellText, with the times as local-time texts.
    virtual void SetRowTimes(int row, const RowTimes& times, const Text& mark);

    // A run rewrote the local row's item: its 大小 and time cells show the item as it is now, as
    // a row read afresh would; a row whose item is gone shows that (ShowRowGone), and nothing
    // changes when the item is there but cannot be read. By default through SetCellText.
    virtual void RefreshRowDetails(int row);
    // The same from the item's status as the run has just read it (no second look at the item).
    virtual void ShowRowDetails(int row, const platform::EntryStatus& status);
    // Nothing is at the local row's path any more: its 大小, 属性 and time cells are empty, as in a
    // row added for a path where nothing is.
    virtual void ShowRowGone(int row);

    // Removes every row.
    virtual void ClearRows() = 0;
    // Appends a row for a local item (name, folder, size, type, attributes and times read from
    // the item; folder or file from the item when not given), or for an FTP path a remote row
    // of its name and folder only; returns its index.
    virtual int AddFileRow(const Text& path, std::optional<bool> isFolder = std::nullopt) = 0;
    // AddFileRow for many items, in their order: a shown list takes them in one insertion.
    struct ItemToAdd {
        Text path;
        std::optional<bool> isFolder;
        std::optional<std::int64_t> remoteSize = std::nullopt;  // an FTP item's size, when known
        std::string fsPath = {};  // a local item's real bytes; when set, they name the item, not path
        // A local item that an undo renamed back: the real bytes of the name it had in the list,
        // in the same folder. A list that keeps its rows aside takes that row back, renamed, and
        // does not read the item again.
        std::string renamedFrom = {};
        // A local item's status as the caller has just seen it (an undo that put the file back):
        // the row shows it without a look at the item, and with noUserAttributes also without a
        // look for a stored attribute word. It lives while AddFileRows runs.
        const platform::EntryStatus* status = nullptr;
        bool noUserAttributes = false;
    };
    // `count` items that `itemAt(i)` gives one at a time, so that a million need not wait in memory.
    virtual void AddFileRows(std::size_t count, const std::function<ItemToAdd(std::size_t)>& itemAt);
    void AddFileRows(const std::vector<ItemToAdd>& items);
    // ClearRows, keeping the rows aside for AddFileRows (renamedFrom) until DropRowsAside or the
    // next ClearRows. By default the rows go.
    virtual void SetRowsAside() { ClearRows(); }
    virtual void DropRowsAside() {}
    // AddFileRow for a local item named by its real bytes.
    void AddLocalRow(const std::string& fsPath, std::optional<bool> isFolder = std::nullopt);
    // Fits the width of one column, or with none of every shown column (an empty one is hidden),
    // to the texts of the first lastRow rows (0: every row).
    virtual void FitColumns(int lastRow, std::optional<ListColumn> column = std::nullopt) = 0;
};

// Whether nothing is at the local path, not even a broken link. A look that fails for another
// reason (no right to search a folder, say) does not tell that the item is gone.
bool LocalItemIsGone(const std::string& fsPath);

// The 名称 cell.
Text RowName(const FileListAccess& list, int row);

// A key that was never given before (RowKey).
std::uint64_t NewRowKey();

// The 目录 cell + separator + the 名称 cell.
Text RowFullPath(const FileListAccess& list, int row);
