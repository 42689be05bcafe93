#include "browser/list/SelectionRules.h"

#include "core/text/FtpPathText.h"
#include "platform/FsPath.h"

#include <algorithm>

namespace {

bool IsLeadingParentRow(const RowStore& rows, std::size_t row)
{
    return row == 0 && rows[0].name == Text("..");
}

template <typename Rule>
RowSelection EachRow(const RowStore& rows, Rule rule)
{
    RowSelection selection(rows.size(), 0);
    for (std::size_t row = 0; row < rows.size(); ++row)
        selection[row] = !IsLeadingParentRow(rows, row) && rule(row);
    return selection;
}

Text FolderText(const FileRow& row)
{
    return row.folder ? row.folder->text : Text();
}

bool Passes(const FileRow& row, const FilterState& filter)
{
    const bool local = row.folder && !row.folder->fs.empty();
    return filter.Matches(FolderText(row), row.name,
                          local ? JoinFsPath(row.folder->fs, row.FsName()) : std::string());
}

}  // namespace

RowSelection SelectEveryRow(const RowStore& rows)
{
    return EachRow(rows, [](std::size_t) { return true; });
}

RowSelection SelectNoRow(const RowStore& rows)
{
    return RowSelection(rows.size(), 0);
}

RowSelection InvertSelection(const RowStore& rows, const RowSelection& selected)
{
    return EachRow(rows, [&](std::size_t row) { return row >= selected.size() || !selected[row]; });
}

RowSelection SelectFilteredRows(const RowStore& rows, const FilterState& filter)
{
    return EachRow(rows, [&](std::size_t row) { return Passes(rows[row], filter); });
}

RowSelection SelectLocalRows(const RowStore& rows)
{
    return EachRow(rows, [&](std::size_t row) { return !IsFtpPath(FolderText(rows[row])); });
}

RowSelection SelectRemoteRows(const RowStore& rows)
{
    return EachRow(rows, [&](std::size_t row) { return IsFtpPath(FolderText(rows[row])); });
}

int LocateFilteredRow(const RowStore& rows, const FilterState& filter, int current, bool backwards)
{
    const int n = static_cast<int>(rows.size());
    int c = current;
    if (!backwards && c == n - 1)
        c = -1;
    if (backwards && c < 1)
        c = n;
    for (;;) {
        if (!backwards) {
            for (int row = c + 1; row < n; ++row)
                if (Passes(rows[static_cast<size_t>(row)], filter))
                    return row;
            if (c == -1)
                return -1;
            c = -1;
        } else {
            for (int row = std::min(c, n) - 1; row >= 0; --row)
                if (Passes(rows[static_cast<size_t>(row)], filter))
                    return row;
            if (c == n)
                return -1;
            c = n;
        }
    }
}
