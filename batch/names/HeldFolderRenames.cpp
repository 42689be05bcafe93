#include "batch/names/HeldFolderRenames.h"

#include "batch/run/ItemsInsideFolders.h"

#include <algorithm>
#include <utility>

HeldFolderRenames::HeldFolderRenames(const BatchRun& run, bool renames)
{
    if (renames && !run.preview)
        lastInside_ = LastItemsInside(run);
}

void HeldFolderRenames::Hold(RenamesInOrder::Row row, LocalRenameJob rename)
{
    const std::string& folder = *rename.folder;
    Held held{.release = lastInside_[static_cast<std::size_t>(row.item)],
              .depth = static_cast<std::size_t>(std::count(folder.begin(), folder.end(), '/')),
              .order = holds_++,
              .row = std::move(row),
              .rename = std::move(rename)};
    held_.push_back(std::move(held));
    std::push_heap(held_.begin(), held_.end(), LaterFirst());
}

bool HeldFolderRenames::ReleaseUpTo(int item, RenamesInOrder& rows)
{
    while (!held_.empty() && held_.front().release <= item) {
        std::pop_heap(held_.begin(), held_.end(), LaterFirst());
        Held held = std::move(held_.back());
        held_.pop_back();
        // Its progress counts from the item it waited for, so that the bar never goes back.
        held.row.item = held.release;
        if (!rows.Add(std::move(held.row), std::move(held.rename)))
            return false;
    }
    return true;
}
