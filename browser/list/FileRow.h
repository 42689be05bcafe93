#pragma once
// One row of the file list 列表框: the plain record the list model holds. A row keeps raw values and
// formats its cells when they are read, and keeps what few rows have (the real bytes of a name that
// does not convert, texts a run wrote into detail columns) apart, so that a million rows sit in
// memory cheaply; a column that was hidden when the row was built stays empty.

#include "batch/run/FileListAccess.h"
#include "core/text/FsNameText.h"
#include "core/text/Text.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// The folder of a row, shared by all rows of that folder.
struct RowFolder {
    Text text;       // the 目录 cell: without a trailing separator ("/" for the root)
    std::string fs;  // its real bytes; FTP folders: empty
    // How its names read (core/text/FsNameText.h): known when the list read all of them, else
    // looked up on disk for a name that needs it.
    std::optional<FolderNaming> naming;

    // A folder known by its path only.
    static std::shared_ptr<const RowFolder> Local(std::string fsFolder);
    // A folder whose names were read: its text and naming are known.
    static std::shared_ptr<const RowFolder> Read(std::string fsFolder, Text text, FolderNaming naming);
    static std::shared_ptr<const RowFolder> Shown(Text folder);  // bytes found from the text

    // The naming that `fsName` in this folder reads by.
    FolderNaming NamingFor(const std::string& fsName) const;
};

// The cells a row computed when it was built (the columns shown at that time).
enum RowDetail : std::uint8_t {
    kDetailSize = 1,
    kDetailType = 2,
    kDetailAttributes = 4,
    kDetailCreated = 8,
    kDetailModified = 16,
    kDetailAccessed = 32,
};

// A set of list columns, one bit per column.
using ColumnSet = std::uint32_t;
inline constexpr ColumnSet kEveryColumn = (ColumnSet{1} << kListColumnCount) - 1;
constexpr ColumnSet ColumnBit(ListColumn column)
{
    return ColumnSet{1} << column;
}

// What few rows have.
struct RowExtras {
    std::string fsName;  // the real bytes of the name when the Text does not convert back to them
    // Texts that runs wrote into the columns 大小 to 访问.
    std::array<std::optional<Text>, kColumnAccessed - kColumnSize + 1> writtenDetails;
};

struct FileRow {
    Text name;
    Text preview;
    std::shared_ptr<const RowFolder> folder;
    std::int64_t size = 0;
    std::int64_t created = 0;  // seconds since the epoch
    std::int64_t modified = 0;
    std::int64_t accessed = 0;
    std::uint64_t key = NewRowKey();  // the list's RowKey; a new name or folder renews it
    const Text* typeName = nullptr;   // interned, lives as long as the program
    std::unique_ptr<RowExtras> extras;
    std::uint8_t attributes = 0;  // 1 read-only, 2 hidden, 4 system, 16 directory, 32 archive
    std::uint8_t details = 0;     // RowDetail bits
    bool isFolder = false;
    bool isParentEntry = false;  // the ".." row
    bool isRemote = false;       // an FTP item

    // The real bytes of the name kept beside it (empty when the name converts back to them).
    const std::string& KeptFsName() const;
    void SetKeptFsName(std::string fsName);
    // The real bytes of the name and of the whole path on the file system.
    std::string FsName() const { return KeptFsName().empty() ? name.ToFsName() : KeptFsName(); }
    std::string FsFolder() const;
    std::string FsPath() const;
    // The cell text of a column.
    Text Cell(ListColumn column) const;
    // Its length in bytes, without formatting where the length is known (column fitting).
    std::size_t CellLength(ListColumn column) const;
    void SetCell(ListColumn column, const Text& text);
    // The item's time of a time column (创建, 修改, 访问) is now `seconds` since the epoch: the cell
    // shows it, even in place of a text written there, without room for a text of its own.
    void SetTime(ListColumn column, std::int64_t seconds);
    // The item now holds `bytes`: the 大小 cell shows it, even in place of a text written there.
    void SetSize(std::int64_t bytes);
    // The item is gone: the 大小, 属性 and time cells are empty, as in a row built for a path where
    // nothing is, also in place of texts written there.
    void ItemGone();
    // The cells that a new name changes: the type follows the extension, the hidden attribute a
    // leading ".".
    static constexpr ColumnSet kColumnsOfName =
        ColumnBit(kColumnName) | ColumnBit(kColumnType) | ColumnBit(kColumnAttributes);
    // The cells that SetCell(column, ...) can change.
    static constexpr ColumnSet ColumnsSetBy(ListColumn column)
    {
        return column == kColumnName ? kColumnsOfName : ColumnBit(column);
    }
    // The item was renamed to the real bytes `fsName`: the name changes and with it the key, the
    // type (from the extension) and the hidden attribute of a name beginning with "."; what a
    // rename cannot change (size, times, other attributes) stays as it was read.
    void Renamed(const std::string& fsName);
    // Low 32 bits of the size (the row's item value).
    std::uint32_t ItemValue() const { return static_cast<std::uint32_t>(size & 0xffffffff); }

private:
    const std::optional<Text>* WrittenDetail(ListColumn column) const;
    // After a new name: a new key, the type and the hidden attribute that follow the name.
    void NameChanged(const Text& oldName);
};
