#pragma once
// The rows of a cleared list, kept while an undo renames items back: the row of an item that was
// listed under its other name comes back renamed, with what was read of the item (a rename changes
// none of it), instead of a new read of a million items. The undo lists its items in the order
// of the run, which is the order of the rows, so the rows are searched forward from the last one
// taken, a few ahead (the rows of items the run left alone); a row behind is never looked at
// again and its memory goes.

#include "browser/list/RowStore.h"

#include <cstddef>
#include <optional>
#include <string>

class RowsAside {
public:
    void Keep(RowStore&& rows);
    void Drop();
    // The row that lists fsFolder/renamedFrom, renamed to fsName; nothing when no row near the
    // last one taken lists it.
    std::optional<FileRow> TakeRenamed(const std::string& fsFolder, const std::string& renamedFrom,
                                       const std::string& fsName);

private:
    RowStore rows_;
    std::size_t next_ = 0;  // the row after the last one taken
};
