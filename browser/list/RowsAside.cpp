#include "browser/list/RowsAside.h"

#include <algorithm>
#include <utility>

namespace {

// How far past the last row taken a row is looked for.
constexpr std::size_t kLookAhead = 256;

bool Lists(const FileRow& row, const std::string& fsFolder, const std::string& fsName)
{
    if (row.isParentEntry || row.isRemote || !row.folder)
        return false;
    const std::string& folder = row.folder->fs;
    return (folder.empty() ? row.FsFolder() : folder) == fsFolder && row.FsName() == fsName;
}

}  // namespace

void RowsAside::Keep(RowStore&& rows)
{
    rows_ = std::move(rows);
    next_ = 0;
}

void RowsAside::Drop()
{
    rows_.clear();
    next_ = 0;
}

std::optional<FileRow> RowsAside::TakeRenamed(const std::string& fsFolder, const std::string& renamedFrom,
                                              const std::string& fsName)
{
    const std::size_t end = std::min(rows_.size(), next_ + kLookAhead);
    for (std::size_t i = next_; i < end; ++i) {
        if (!Lists(rows_[i], fsFolder, renamedFrom))
            continue;
        FileRow row = std::move(rows_[i]);
        next_ = i + 1;
        rows_.ReleaseBefore(next_);
        row.Renamed(fsName);
        // What a run wrote into the row belongs to the item's former state, as a new read shows it.
        row.preview.clear();
        if (row.extras)
            row.extras->writtenDetails = {};
        return row;
    }
    return std::nullopt;
}
