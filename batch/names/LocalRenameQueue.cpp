#include "batch/names/LocalRenameQueue.h"

#include "platform/UsableCores.h"

#include <utility>

LocalRenameQueue::LocalRenameQueue(std::size_t capacity, bool ownThread)
{
    if (ownThread)
        pipeline_.emplace(
            1,
            [this](LocalRenameJob& job) { job.error = renames_.Rename(*job.folder, job.name, job.newName); },
            capacity);
}

bool LocalRenameQueue::ThreadPays()
{
    return platform::UsableCores() > 1;
}

void LocalRenameQueue::Push(LocalRenameJob job)
{
    if (pipeline_) {
        pipeline_->Push(std::move(job));
        return;
    }
    pushed_.push_back(std::move(job));
    if (pushed_.size() - made_ >= kMadeTogether)
        MakeAll();
}

void LocalRenameQueue::MakeAll()
{
    if (stopped_)
        return;
    together_.clear();
    for (std::size_t k = made_; k < pushed_.size(); ++k)
        together_.push_back({pushed_[k].folder.get(), &pushed_[k].name, &pushed_[k].newName});
    renames_.RenameInTurn(together_);
    for (const platform::FolderRename& made : together_)
        pushed_[made_++].error = made.error;
}

std::optional<LocalRenameJob> LocalRenameQueue::TakeOldest()
{
    if (!pipeline_) {
        if (made_ == 0)
            MakeAll();
        std::optional<LocalRenameJob> job;
        if (made_ > 0) {
            job = std::move(pushed_.front());
            --made_;
        }
        pushed_.pop_front();
        return job;
    }
    bool made = false;
    LocalRenameJob job = pipeline_->Pop(made);
    if (!made)
        return std::nullopt;
    return job;
}

void LocalRenameQueue::Stop()
{
    if (pipeline_)
        pipeline_->Stop();
    stopped_ = true;
}
