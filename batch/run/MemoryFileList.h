#pragma once
// A file list held in memory: the rows of a snapshot for the automatic preview, and the list of
// the engine tests.

#include "batch/run/FileListAccess.h"

#include <array>
#include <vector>

class MemoryFileList : public FileListAccess {
public:
    struct Row {
        std::array<Text, 9> cells;
        bool isFolder = false;
        std::uint64_t key = NewRowKey();
    };

    // Appends a row by name and folder without looking at the disk.
    int AddRow(const Text& folder, const Text& name, bool isFolder = false);
    void SetSelectedRows(std::vector<int> rows) { selected_ = std::move(rows); }
    const Row& RowAt(int row) const { return rows_.at(static_cast<size_t>(row)); }

    int RowCount() const override { return static_cast<int>(rows_.size()); }
    std::vector<int> SelectedRows() const override { return selected_; }
    Text CellText(int row, int column) const override;
    void SetCellText(int row, int column, const Text& text) override;
    bool RowIsFolder(int row) const override;
    std::uint64_t RowKey(int row) const override;
    void ClearRows() override;
    int AddFileRow(const Text& path, std::optional<bool> isFolder = std::nullopt) override;
    void FitColumns(int, int) override {}

private:
    std::vector<Row> rows_;
    std::vector<int> selected_;
};
