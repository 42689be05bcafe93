#include "batch/undo/RestoredRows.h"

void RestoredRows::Add(const Text& path, std::optional<bool> isFolder)
{
    pending_.push_back({path, isFolder});
    if (pending_.size() >= kBatchSize)
        Flush();
}

void RestoredRows::Flush()
{
    if (pending_.empty())
        return;
    list_.AddFileRows(pending_);
    pending_.clear();
}
