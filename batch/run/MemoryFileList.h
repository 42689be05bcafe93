#pragma once
// A file list held in memory: the rows of a snapshot for the automatic preview, and the list of
// the engine tests.

#include "batch/run/FileListAccess.h"

#include <array>
#include <vector>

class MemoryFileList : public FileListAccess {
public:
    struct Row {
        std::array<Text, kListColumnCount> cells;
        bool isFolder = false;
        std::uint64_t key = NewRowKey();
        std::string fsFolder = {};  // the real bytes of folder and name; empty: those of the cell
        std::string fsName = {};
    };

    // Appends a row by name and folder without looking at the disk; the real bytes of a local
    // row's folder and name when they differ from those of the texts.
    int AddRow(const Text& folder, const Text& name, bool isFolder = false, std::string fsFolder = {},
               std::string fsName = {});
    // Appends a row of a local item by the real bytes of its folder and name.
    int AddFsRow(const std::string& fsFolder, const std::string& fsName, bool isFolder = false);
    void SetSelectedRows(std::vector<int> rows) { selected_ = std::move(rows); }
    void Reserve(size_t rows) { rows_.reserve(rows); }
    const Row& RowAt(int row) const { return rows_.at(static_cast<size_t>(row)); }

    int RowCount() const override { return static_cast<int>(rows_.size()); }
    std::vector<int> SelectedRows() const override { return selected_; }
    Text CellText(int row, ListColumn column) const override;
    void SetCellText(int row, ListColumn column, const Text& text) override;
    bool RowIsFolder(int row) const override;
    std::uint64_t RowKey(int row) const override;
    std::string RowFsFolder(int row) const override;
    std::string RowFsName(int row) const override;
    void SetRowFsPath(int row, const std::string& fsPath) override;
    void ClearRows() override;
    int AddFileRow(const Text& path, std::optional<bool> isFolder = std::nullopt) override;
    using FileListAccess::AddFileRows;
    void AddFileRows(std::size_t count, const std::function<ItemToAdd(std::size_t)>& itemAt) override;
    void FitColumns(int, std::optional<ListColumn> = std::nullopt) override {}

private:
    std::vector<Row> rows_;
    std::vector<int> selected_;
};
