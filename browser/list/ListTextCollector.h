#pragma once
// The texts that the list's copy actions put on the clipboard: one value per selected row, the
// values joined by CR LF (an empty value leaves an empty line once something was collected, no
// trailing break). Reads rows only; FTP rows have no local file to read, so the shortcut and
// title values of an FTP row are empty. Row paths of FTP items carry no password.

#include "batch/run/FileListAccess.h"

#include <array>
#include <vector>

// What one value of a row is.
enum class ListTextKind {
    Cell,            // the cell of one column
    FullPath,        // RowFullPath
    VisibleColumns,  // the cells of the shown columns joined by ","
    UrlTarget,       // the address of an Internet shortcut
    LnkTarget,       // the target of a shell shortcut
    PageTitle,       // the <title> of a web page
};

struct ListTextRequest {
    ListTextKind kind = ListTextKind::Cell;
    ListColumn column = kColumnName;                // for Cell
    std::array<bool, kListColumnCount> shown = {};  // for VisibleColumns: the columns with a width
};

// The request of a copy action number (1 to 9 the cells of columns 0 to 8, 10 full paths,
// 11 visible columns, 12 .url targets, 13 .lnk targets, 14 page titles).
ListTextRequest ListTextRequestOf(int action);

// Appends one value by the joining rule.
void AppendCollectedValue(Text& collected, const Text& value);

// The value of one row.
Text RowValue(const FileListAccess& list, int row, const ListTextRequest& request);

// The values of the rows, in the given order, joined.
Text CollectListText(const FileListAccess& list, const std::vector<int>& rows,
                     const ListTextRequest& request);
