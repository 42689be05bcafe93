#include "batch/undo/RestoredRows.h"

#include <algorithm>

void RestoredRows::Add(const Text& path, std::optional<bool> isFolder, std::optional<std::int64_t> remoteSize)
{
    pending_.push_back({path, isFolder, remoteSize});
}

void RestoredRows::AddLocal(const std::string& fsPath, std::optional<bool> isFolder)
{
    pending_.push_back({Text::FromFsName(fsPath), isFolder, std::nullopt, fsPath});
}

void RestoredRows::Flush()
{
    if (pending_.empty())
        return;
    std::reverse(pending_.begin(), pending_.end());
    list_.AddFileRows(pending_);
    pending_.clear();
}
