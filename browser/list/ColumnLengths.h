#pragma once
// The longest cell text of each list column over every row, kept up to date as rows come, change
// and go once it was measured, so that fitting a column to a million rows (after each automatic
// preview) looks up a number instead of measuring every row again.

#include "batch/run/FileListAccess.h"
#include "browser/list/FileRow.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class ColumnLengths {
public:
    // Texts longer than this count as this long: no column is ever shown that wide.
    static constexpr std::size_t kLongestTracked = 4096;

    bool Measured() const { return measured_; }
    // Measures every row once; from then on Add and Remove keep the lengths.
    template <typename Rows>
    void Measure(const Rows& rows)
    {
        Forget();
        for (auto& counts : counts_)
            counts.assign(kLongestTracked + 1, 0);
        measured_ = true;
        for (std::size_t i = 0; i < rows.size(); ++i)
            Add(rows[i]);
    }
    void Forget();
    // A row that comes or goes; only `columns` of it when only those cells change.
    void Add(const FileRow& row, ColumnSet columns = kEveryColumn);
    void Remove(const FileRow& row, ColumnSet columns = kEveryColumn);
    std::size_t Longest(ListColumn column) const { return longest_[column]; }

private:
    std::array<std::vector<std::uint32_t>, kListColumnCount> counts_;  // rows by cell length
    std::array<std::size_t, kListColumnCount> longest_{};
    bool measured_ = false;
};
