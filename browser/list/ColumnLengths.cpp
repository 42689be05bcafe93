#include "browser/list/ColumnLengths.h"

#include <algorithm>

void ColumnLengths::Forget()
{
    for (auto& counts : counts_)
        counts.clear();
    longest_.fill(0);
    measured_ = false;
}

void ColumnLengths::Add(const FileRow& row, ColumnSet columns)
{
    if (!measured_)
        return;
    for (ListColumn column : kListColumns) {
        if (!(columns & ColumnBit(column)))
            continue;
        const std::size_t length = std::min(row.CellLength(column), kLongestTracked);
        ++counts_[column][length];
        longest_[column] = std::max(longest_[column], length);
    }
}

void ColumnLengths::Remove(const FileRow& row, ColumnSet columns)
{
    if (!measured_)
        return;
    for (ListColumn column : kListColumns) {
        if (!(columns & ColumnBit(column)))
            continue;
        const std::size_t length = std::min(row.CellLength(column), kLongestTracked);
        std::vector<std::uint32_t>& counts = counts_[column];
        if (counts[length] > 0)
            --counts[length];
        std::size_t& longest = longest_[column];
        while (longest > 0 && counts[longest] == 0)
            --longest;
    }
}
