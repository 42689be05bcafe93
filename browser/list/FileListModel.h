#pragma once
// The file list 列表框 as one model on the UI thread over plain rows: the view, the loader, the
// batch engine (through FileListAccess) and the list actions all read and write it here.
// Rows arrive in batches (one insertion per batch), so 100,000 rows load without a signal per row.

#include "batch/run/FileListAccess.h"
#include "browser/list/ColumnLengths.h"
#include "browser/list/FileRow.h"
#include "browser/list/ListIcons.h"
#include "browser/list/ListOptions.h"
#include "browser/list/RowBits.h"
#include "browser/list/RowStore.h"
#include "browser/list/RowsAside.h"

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>

#include <functional>
#include <string>
#include <vector>

class QItemSelectionModel;
class RowBuilder;

class FileListModel : public QAbstractTableModel, public FileListAccess {
    Q_OBJECT
public:
    explicit FileListModel(QObject* parent = nullptr);
    ~FileListModel() override;

    // --- The view's side --------------------------------------------------------------------
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The selection that SelectedRows reports (the view's selection model).
    void SetSelectionModel(QItemSelectionModel* selection);
    // The columns shown (menu 显示的列) and the icon mode: rows added one by one compute only the
    // shown columns, and column fitting measures them.
    void SetColumnFlags(const ListColumnFlags& flags);
    const ListColumnFlags& ColumnFlags() const { return flags_; }
    const ListIcons& Icons() const { return icons_; }
    ListIcons& Icons() { return icons_; }

    // --- Rows ----------------------------------------------------------------------------------
    const FileRow& Row(int row) const { return rows_[static_cast<size_t>(row)]; }
    const RowStore& Rows() const { return rows_; }
    // InsertFileRow for many rows: appends them in one insertion.
    void AppendRows(std::vector<FileRow>&& rows);
    int InsertFileRow(FileRow&& row);
    // The ".." row of a single loaded path: inserted at row 0 unless row 0 already is "..", then
    // its 目录 cell set to the parent folder.
    void SetParentEntry(const Text& parentFolder, const std::string& fsParentFolder);
    // The rows in a new order: order[i] is the row that goes to position i. The rows are written
    // over the old ones in place, so the selection and the current row stay at their positions.
    void ReorderRows(const std::vector<int>& order);
    // The header sign of the sorted column: " ∴" after an ascending sort, " ∵" after a descending
    // one; no column carries one before the first sort.
    void SetSortSign(ListColumn column, bool ascending);
    // The row's item value: the low 32 bits of its size.
    std::uint32_t ItemValue(int row) const { return Row(row).ItemValue(); }

    // FitListColumns' measure: new widths by the rules of FitColumns (-1: left as it is).
    QList<int> ComputeColumnWidths(int lastRow, std::optional<ListColumn> column = std::nullopt) const;

    // --- FileListAccess ------------------------------------------------------------------------
    int RowCount() const override { return static_cast<int>(rows_.size()); }
    std::vector<int> SelectedRows() const override;
    Text CellText(int row, ListColumn column) const override;
    void SetCellText(int row, ListColumn column, const Text& text) override;
    void SetRenamedRow(int row, const Text& name, const Text& mark) override;
    std::vector<int> RowsWithPreviewText() const override;
    bool RowIsFolder(int row) const override;
    std::optional<std::int64_t> RowSize(int row) const override;
    std::uint64_t RowKey(int row) const override;
    std::string RowFsFolder(int row) const override;
    std::string RowFsName(int row) const override;
    void RowFsPathInto(int row, std::string& out) const override;
    bool RowIsFtp(int row) const override;
    // The tip's line for a name that is not read as UTF-8 (FsNameNote); empty for other rows.
    Text RowNameNote(int row) const;
    void SetRowFsPath(int row, const std::string& fsPath) override;
    void SetRowTimes(int row, const RowTimes& times, const Text& mark) override;
    void RefreshRowDetails(int row) override;
    void ShowRowDetails(int row, const platform::EntryStatus& status) override;
    void ShowRowGone(int row) override;
    void ClearRows() override;
    // Removes one row (the list of a file that was deleted).
    void RemoveFileRow(int row);
    // Moves the rows (in ascending order, together) in front of the row `target` as it stands
    // now; returns the new index of the first moved row, or -1 when nothing was given. The rows
    // keep their keys and texts; the view's persistent indexes follow them.
    int MoveRowsBefore(std::vector<int> rows, int target);
    // Removes the rows (ascending, no repeats) in one rebuild of the list.
    void RemoveFileRows(const std::vector<int>& rows);
    int AddFileRow(const Text& path, std::optional<bool> isFolder = std::nullopt) override;
    using FileListAccess::AddFileRows;
    void AddFileRows(std::size_t count, const std::function<ItemToAdd(std::size_t)>& itemAt) override;
    void SetRowsAside() override;
    void DropRowsAside() override;
    // Measures (ComputeColumnWidths) and hands the widths to the view through ColumnWidthsFitted.
    void FitColumns(int lastRow, std::optional<ListColumn> column = std::nullopt) override;

signals:
    // Column widths for the view, one per column; -1 leaves a column as it is, 0 hides it.
    void ColumnWidthsFitted(const QList<int>& widths);

private:
    // Changes the cells `columns` of a row through `change`, keeping the column lengths.
    template <typename Change>
    void ChangeRow(int row, ColumnSet columns, const Change& change)
    {
        FileRow& r = rows_[static_cast<size_t>(row)];
        lengths_.Remove(r, columns);
        change(r);
        lengths_.Add(r, columns);
    }

    // Notes a row that comes in with a 预览 text.
    void NotePreviewOfNewRow(int row);
    // The row for an item of AddFileRows.
    FileRow RowOf(const ItemToAdd& item, RowBuilder& builder);

    RowStore rows_;
    RowsAside aside_;
    RowBits previewRows_;            // the rows whose 预览 cell holds a text
    mutable ColumnLengths lengths_;  // measured at the first fit over every row
    ListColumnFlags flags_;
    ListIcons icons_;
    QPointer<QItemSelectionModel> selection_;
    std::optional<ListColumn> signColumn_;
    bool signAscending_ = true;
};
