#include "batch/names/LocalRenameQueue.h"

#include <utility>

void LocalRenameQueue::Push(LocalRenameJob job)
{
    LocalRenameResult result{std::move(job)};
    if (!stopped_) {
        result.error = renames_.Rename(*result.job.folder, result.job.name, result.job.newName);
        result.ran = true;
    }
    done_.push_back(std::move(result));
}

std::optional<LocalRenameResult> LocalRenameQueue::TryTakeOldest()
{
    if (done_.empty())
        return std::nullopt;
    return TakeOldest();
}

LocalRenameResult LocalRenameQueue::TakeOldest()
{
    LocalRenameResult result = std::move(done_.front());
    done_.pop_front();
    return result;
}

void LocalRenameQueue::Stop()
{
    stopped_ = true;
}
