#include "browser/list/FileListModel.h"

#include "browser/list/FtpListSource.h"
#include "browser/list/RowBuilder.h"
#include "core/files/TypedPathBytes.h"
#include "core/text/CharLength.h"
#include "core/text/FsNameText.h"
#include "core/text/FtpPathText.h"
#include "platform/DirectoryEnumerator.h"

#include <QItemSelectionModel>

#include <algorithm>

namespace {

const char* const kCaptions[kListColumnCount] = {"名称", "预览", "大小", "类型", "属性",
                                                 "创建", "修改", "访问", "目录"};

// Widths are measured in bytes of text, 8 pixels each, plus a margin.
constexpr int kPixelsPerByte = 8;
constexpr int kMargin = 12;

}  // namespace

FileListModel::FileListModel(QObject* parent) : QAbstractTableModel(parent)
{
    icons_.SetMode(flags_.iconMode);
}

FileListModel::~FileListModel() = default;

int FileListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : RowCount();
}

int FileListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kListColumnCount;
}

QVariant FileListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= RowCount())
        return QVariant();
    const FileRow& row = Row(index.row());
    // The tip shows the whole text where a capped column cuts it.
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return row.Cell(static_cast<ListColumn>(index.column())).toQString();
    if (role == Qt::DecorationRole && index.column() == kColumnName)
        return icons_.IconFor(row);
    return QVariant();
}

QVariant FileListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= kListColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    QString title = QString::fromUtf8(kCaptions[section]);
    if (signColumn_ == section)
        title += QString::fromUtf8(signAscending_ ? " ∴" : " ∵");
    return title;
}

void FileListModel::ReorderRows(const std::vector<int>& order)
{
    if (order.size() != rows_.size() || rows_.empty())
        return;
    RowStore sorted;
    RowBits preview;
    for (std::size_t i = 0; i < order.size(); ++i) {
        FileRow& row = rows_[static_cast<size_t>(order[i])];
        if (!row.preview.empty())
            preview.Set(i, true);
        sorted.push_back(std::move(row));
    }
    rows_ = std::move(sorted);
    previewRows_ = std::move(preview);
    emit dataChanged(index(0, 0), index(RowCount() - 1, kListColumnCount - 1),
                     {Qt::DisplayRole, Qt::DecorationRole, Qt::ToolTipRole});
}

void FileListModel::SetSortSign(ListColumn column, bool ascending)
{
    signColumn_ = column;
    signAscending_ = ascending;
    emit headerDataChanged(Qt::Horizontal, 0, kListColumnCount - 1);
}

void FileListModel::SetSelectionModel(QItemSelectionModel* selection)
{
    selection_ = selection;
}

void FileListModel::SetColumnFlags(const ListColumnFlags& flags)
{
    const bool newIcons = flags.iconMode != flags_.iconMode;
    flags_ = flags;
    if (newIcons) {
        icons_.SetMode(flags.iconMode);
        if (!rows_.empty())
            emit dataChanged(index(0, kColumnName), index(RowCount() - 1, kColumnName), {Qt::DecorationRole});
    }
}

void FileListModel::AppendRows(std::vector<FileRow>&& rows)
{
    if (rows.empty())
        return;
    const int first = RowCount();
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(rows.size()) - 1);
    for (FileRow& row : rows) {
        lengths_.Add(row);
        rows_.push_back(std::move(row));
        NotePreviewOfNewRow(RowCount() - 1);
    }
    endInsertRows();
    rows.clear();
}

void FileListModel::RemoveFileRow(int row)
{
    if (row < 0 || row >= RowCount())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    lengths_.Remove(Row(row));
    rows_.erase(static_cast<size_t>(row));
    previewRows_.Erase(static_cast<size_t>(row));
    endRemoveRows();
}

void FileListModel::RemoveFileRows(const std::vector<int>& rows)
{
    if (rows.empty())
        return;
    const std::vector<int> previews = previewRows_.Marked();
    beginResetModel();
    RowStore kept;
    RowBits keptPreviews;
    auto removed = rows.begin();
    auto preview = previews.begin();
    for (int row = 0; row < RowCount(); ++row) {
        const bool hasPreview = preview != previews.end() && *preview == row;
        if (hasPreview)
            ++preview;
        if (removed != rows.end() && *removed == row) {
            ++removed;
            lengths_.Remove(Row(row));
            continue;
        }
        keptPreviews.Insert(kept.size(), hasPreview);
        kept.push_back(std::move(rows_[static_cast<size_t>(row)]));
    }
    rows_ = std::move(kept);
    previewRows_ = std::move(keptPreviews);
    endResetModel();
}

int FileListModel::InsertFileRow(FileRow&& row)
{
    const int at = RowCount();
    beginInsertRows(QModelIndex(), at, at);
    lengths_.Add(row);
    rows_.push_back(std::move(row));
    NotePreviewOfNewRow(at);
    endInsertRows();
    return at;
}

void FileListModel::SetParentEntry(const Text& parentFolder, const std::string& fsParentFolder)
{
    if (rows_.empty() || rows_.front().name != Text("..")) {
        FileRow parent;
        parent.name = Text("..");
        parent.isFolder = true;
        parent.isParentEntry = true;
        beginInsertRows(QModelIndex(), 0, 0);
        lengths_.Add(parent);
        rows_.insert(0, std::move(parent));
        previewRows_.Insert(0, false);
        endInsertRows();
    }
    auto folder = std::make_shared<RowFolder>();
    folder->text = parentFolder;
    folder->fs = fsParentFolder;
    ChangeRow(0, ColumnBit(kColumnFolder), [&](FileRow& r) {
        r.folder = std::move(folder);
        r.key = NewRowKey();
    });
    emit dataChanged(index(0, kColumnFolder), index(0, kColumnFolder), {Qt::DisplayRole});
}

std::string FileListModel::RowFsFolder(int row) const
{
    if (row < 0 || row >= RowCount())
        return std::string();
    return Row(row).FsFolder();
}

std::string FileListModel::RowFsName(int row) const
{
    return row < 0 || row >= RowCount() ? std::string() : Row(row).FsName();
}

void FileListModel::RowFsPathInto(int row, std::string& out) const
{
    if (row < 0 || row >= RowCount()) {
        out = RowFsPath(row);
        return;
    }
    // As RowFsPath, from the row's own strings where their bytes are the real ones.
    const FileRow& r = Row(row);
    if (r.folder && !r.folder->fs.empty())
        out.assign(r.folder->fs);
    else
        out.assign(r.FsFolder());
    if (out.empty() || out.back() != '/')
        out += '/';
    if (!r.KeptFsName().empty())
        out += r.KeptFsName();
    else if (IsAsciiBytes(r.name.bytes()))
        out += r.name.bytes();  // ASCII reads the same in GB18030 and UTF-8
    else
        out += r.name.ToFsName();
}

bool FileListModel::RowIsFtp(int row) const
{
    return row >= 0 && row < RowCount() && Row(row).folder && IsFtpPath(Row(row).folder->text);
}

Text FileListModel::RowNameNote(int row) const
{
    if (row < 0 || row >= RowCount() || !Row(row).folder)
        return {};
    const FileRow& r = Row(row);
    const std::string fsName = r.FsName();
    return FsNameNote(fsName, r.folder->NamingFor(fsName));
}

void FileListModel::SetRowFsPath(int row, const std::string& fsPath)
{
    if (row < 0 || row >= RowCount())
        return;
    const auto [folder, name] = SplitFsPath(fsPath);
    // Only the path changed: what was read of the item stays, nothing is read again.
    ChangeRow(row, FileRow::kColumnsOfName | ColumnBit(kColumnFolder), [&](FileRow& r) {
        r.Renamed(name);
        if (!r.folder || r.folder->fs != folder)
            r.folder = RowFolder::Local(folder);
    });
    emit dataChanged(index(row, kColumnName), index(row, kColumnFolder),
                     {Qt::DisplayRole, Qt::DecorationRole});
}

std::vector<int> FileListModel::SelectedRows() const
{
    std::vector<int> selected;
    if (!selection_)
        return selected;
    // Read from the ranges: selectedRows() tests every row against every range, which takes
    // minutes for 100,000 rows selected by a rule (a range for each run of rows).
    const int lastColumn = columnCount() - 1;
    for (const QItemSelectionRange& range : selection_->selection()) {
        if (range.parent().isValid())
            continue;
        const bool wholeRows = range.left() == 0 && range.right() == lastColumn;
        for (int row = range.top(); row <= range.bottom(); ++row)
            if (wholeRows || selection_->isRowSelected(row))
                selected.push_back(row);
    }
    std::sort(selected.begin(), selected.end());
    selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
    return selected;
}

Text FileListModel::CellText(int row, ListColumn column) const
{
    if (row < 0 || row >= RowCount())
        return Text();
    return Row(row).Cell(column);
}

void FileListModel::SetCellText(int row, ListColumn column, const Text& text)
{
    if (row < 0 || row >= RowCount() || column < 0 || column >= kListColumnCount)
        return;
    ChangeRow(row, FileRow::ColumnsSetBy(column), [&](FileRow& r) { r.SetCell(column, text); });
    if (column == kColumnPreview)
        previewRows_.Set(static_cast<size_t>(row), !text.empty());
    // The role lists are shared: a run sets a cell or two of every row.
    static const QList<int> nameRoles{Qt::DisplayRole, Qt::DecorationRole};
    static const QList<int> textRoles{Qt::DisplayRole};
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed, column == kColumnName ? nameRoles : textRoles);
}

void FileListModel::SetRenamedRow(int row, const Text& name, const Text& mark)
{
    if (row < 0 || row >= RowCount())
        return;
    ChangeRow(row, FileRow::ColumnsSetBy(kColumnName) | ColumnBit(kColumnPreview), [&](FileRow& r) {
        r.SetCell(kColumnName, name);
        r.preview = mark;
    });
    previewRows_.Set(static_cast<size_t>(row), !mark.empty());
    static const QList<int> roles{Qt::DisplayRole, Qt::DecorationRole};
    emit dataChanged(index(row, kColumnName), index(row, kColumnPreview), roles);
}

void FileListModel::SetRowTimes(int row, const RowTimes& times, const Text& mark)
{
    if (row < 0 || row >= RowCount())
        return;
    ColumnSet columns = ColumnBit(kColumnPreview);
    if (times.modified)
        columns |= ColumnBit(kColumnModified);
    if (times.accessed)
        columns |= ColumnBit(kColumnAccessed);
    ChangeRow(row, columns, [&](FileRow& r) {
        r.preview = mark;
        if (times.modified)
            r.SetTime(kColumnModified, *times.modified);
        if (times.accessed)
            r.SetTime(kColumnAccessed, *times.accessed);
    });
    previewRows_.Set(static_cast<size_t>(row), !mark.empty());
    static const QList<int> textRoles{Qt::DisplayRole};
    const ListColumn last = times.accessed   ? kColumnAccessed
                            : times.modified ? kColumnModified
                                             : kColumnPreview;
    emit dataChanged(index(row, kColumnPreview), index(row, last), textRoles);
}

void FileListModel::RefreshRowDetails(int row)
{
    if (row < 0 || row >= RowCount() || Row(row).isRemote)
        return;
    const std::string fsPath = Row(row).FsPath();
    if (const std::optional<platform::EntryStatus> status = platform::StatPath(fsPath))
        ShowRowDetails(row, *status);
    else if (LocalItemIsGone(fsPath))
        ShowRowGone(row);
}

void FileListModel::ShowRowGone(int row)
{
    if (row < 0 || row >= RowCount() || Row(row).isRemote)
        return;
    const ColumnSet columns = ColumnBit(kColumnSize) | ColumnBit(kColumnAttributes) |
                              ColumnBit(kColumnCreated) | ColumnBit(kColumnModified) |
                              ColumnBit(kColumnAccessed);
    ChangeRow(row, columns, [](FileRow& r) { r.ItemGone(); });
    static const QList<int> textRoles{Qt::DisplayRole};
    emit dataChanged(index(row, kColumnSize), index(row, kColumnAccessed), textRoles);
}

void FileListModel::ShowRowDetails(int row, const platform::EntryStatus& status)
{
    if (row < 0 || row >= RowCount() || Row(row).isRemote)
        return;
    // The cells the row has, and those shown now, show the item's present values.
    const FileRow& before = Row(row);
    const bool size = flags_.size || (before.details & kDetailSize);
    const std::pair<ListColumn, bool> times[] = {
        {kColumnCreated, flags_.created || (before.details & kDetailCreated)},
        {kColumnModified, flags_.modified || (before.details & kDetailModified)},
        {kColumnAccessed, flags_.accessed || (before.details & kDetailAccessed)}};
    const ColumnSet columns = ColumnBit(kColumnSize) | ColumnBit(kColumnCreated) |
                              ColumnBit(kColumnModified) | ColumnBit(kColumnAccessed);
    ChangeRow(row, columns, [&](FileRow& r) {
        if (size)
            r.SetSize(status.isDir ? 0 : status.size);
        const std::int64_t seconds[] = {status.created, status.modified, status.accessed};
        for (std::size_t i = 0; i < std::size(times); ++i)
            if (times[i].second)
                r.SetTime(times[i].first, seconds[i]);
    });
    static const QList<int> textRoles{Qt::DisplayRole};
    emit dataChanged(index(row, kColumnSize), index(row, kColumnAccessed), textRoles);
}

std::vector<int> FileListModel::RowsWithPreviewText() const
{
    return previewRows_.Marked();
}

void FileListModel::NotePreviewOfNewRow(int row)
{
    if (!Row(row).preview.empty())
        previewRows_.Set(static_cast<size_t>(row), true);
}

bool FileListModel::RowIsFolder(int row) const
{
    return row >= 0 && row < RowCount() && Row(row).isFolder;
}

std::optional<std::int64_t> FileListModel::RowSize(int row) const
{
    if (row < 0 || row >= RowCount() || !(Row(row).details & kDetailSize))
        return std::nullopt;
    return Row(row).size;
}

std::uint64_t FileListModel::RowKey(int row) const
{
    return row >= 0 && row < RowCount() ? Row(row).key : 0;
}

void FileListModel::ClearRows()
{
    aside_.Drop();
    if (rows_.empty())
        return;
    beginResetModel();
    rows_.clear();
    previewRows_.Clear();
    lengths_.Forget();
    endResetModel();
}

int FileListModel::AddFileRow(const Text& path, std::optional<bool> isFolder)
{
    // An FTP path names no local item: reading it from the disk would list a stranger.
    if (IsFtpPath(path))
        return InsertFileRow(FtpItemRow(path, isFolder.value_or(false)));
    RowBuilder builder(flags_);
    // A shown path: a folder or name in GBK is typed as the list shows it.
    return InsertFileRow(builder.BuildPath(TypedPathBytes(path), isFolder));
}

void FileListModel::AddFileRows(std::size_t count, const std::function<ItemToAdd(std::size_t)>& itemAt)
{
    if (count == 0)
        return;
    const int first = RowCount();
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(count) - 1);
    RowBuilder builder(flags_);
    for (std::size_t i = 0; i < count; ++i) {
        FileRow row = RowOf(itemAt(i), builder);
        lengths_.Add(row);
        rows_.push_back(std::move(row));
        NotePreviewOfNewRow(RowCount() - 1);
    }
    endInsertRows();
}

FileRow FileListModel::RowOf(const ItemToAdd& item, RowBuilder& builder)
{
    if (!item.fsPath.empty() && !item.renamedFrom.empty()) {
        const auto [folder, name] = SplitFsPath(item.fsPath);
        if (std::optional<FileRow> row = aside_.TakeRenamed(folder, item.renamedFrom, name))
            return std::move(*row);
    }
    if (!item.fsPath.empty() || !IsFtpPath(item.path))
        return builder.BuildPath(item.fsPath.empty() ? TypedPathBytes(item.path) : item.fsPath, item.isFolder,
                                 item.status, item.noUserAttributes);
    FileRow row = FtpItemRow(item.path, item.isFolder.value_or(false));
    if (item.remoteSize) {
        row.size = *item.remoteSize;
        row.details |= kDetailSize;
    }
    return row;
}

void FileListModel::SetRowsAside()
{
    beginResetModel();
    aside_.Keep(std::move(rows_));
    rows_.clear();
    previewRows_.Clear();
    lengths_.Forget();
    endResetModel();
}

void FileListModel::DropRowsAside()
{
    aside_.Drop();
}

QList<int> FileListModel::ComputeColumnWidths(int lastRow, std::optional<ListColumn> column) const
{
    QList<int> widths(kListColumnCount, -1);
    if (rows_.empty())
        return widths;
    const bool shown[kListColumnCount] = {
        true,           flags_.preview,  flags_.size,     flags_.type, flags_.attributes,
        flags_.created, flags_.modified, flags_.accessed, true};
    const int rowEnd = lastRow <= 0 ? RowCount() : std::min(lastRow, RowCount());
    // Over every row the kept lengths answer; the first rows (a preview limit) are few.
    const bool everyRow = rowEnd == RowCount();
    if (everyRow && !lengths_.Measured())
        lengths_.Measure(rows_);
    for (ListColumn c : kListColumns) {
        if (column && *column != c)
            continue;
        std::size_t longest = 0;
        if ((shown[c] || column) && everyRow)
            longest = lengths_.Longest(c);
        else if (shown[c] || column) {
            for (int r = 0; r < rowEnd; ++r)
                longest = std::max(longest, rows_[static_cast<size_t>(r)].CellLength(c));
        }
        int width = static_cast<int>(longest) * kPixelsPerByte + kMargin;
        if (c == kColumnName)
            width += icons_.IconSize();
        if (!column && longest == 0)
            width = 0;
        widths[c] = width;
    }
    return widths;
}

void FileListModel::FitColumns(int lastRow, std::optional<ListColumn> column)
{
    if (rows_.empty())
        return;
    emit ColumnWidthsFitted(ComputeColumnWidths(lastRow, column));
}
