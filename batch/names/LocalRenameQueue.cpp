#include "batch/names/LocalRenameQueue.h"

#include <utility>

LocalRenameQueue::LocalRenameQueue(std::size_t capacity)
    : pipeline_(
          1, [this](LocalRenameJob& job) { job.error = renames_.Rename(*job.folder, job.name, job.newName); },
          capacity)
{
}

std::optional<LocalRenameJob> LocalRenameQueue::TakeOldest()
{
    bool made = false;
    LocalRenameJob job = pipeline_.Pop(made);
    if (!made)
        return std::nullopt;
    return job;
}
