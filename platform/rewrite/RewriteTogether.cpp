#include "platform/rewrite/RewritePlacement.h"
#include "platform/rewrite/SafeRewrite.h"
#include "platform/rewrite/TargetCheck.h"

#include <unistd.h>

#include <utility>

RewriteTogether::RewriteTogether() : previous_(CurrentRewriteTogether())
{
    CurrentRewriteTogether() = this;
}

RewriteTogether::~RewriteTogether()
{
    Abandon();
    CurrentRewriteTogether() = previous_;
}

int RewriteTogether::StagedFor(const struct stat& status, std::uint64_t& size) const
{
    if (stagedFd_ < 0 || !SameInode(status, target_.status))
        return -1;
    size = stagedSize_;
    return stagedFd_;
}

bool RewriteTogether::Stage(SafeRewrite& rewrite)
{
    if (stagedFd_ >= 0 && !SameInode(rewrite.target_.status, target_.status))
        return false;
    if (stagedFd_ < 0) {
        // The first rewrite: its view of the file is what must still be there at Finish.
        target_.path = rewrite.target_.path;
        target_.status = rewrite.target_.status;
        target_.fd = ::dup(rewrite.target_.fd);
    } else {
        // The file staged before lives on only as this rewrite's input (its own descriptor).
        ::close(stagedFd_);
        ::unlink(stagedPath_.c_str());
        stagedPath_.clear();
    }
    StageRecord stage;
    stage.inputFd =
        rewrite.originalFd_ == rewrite.target_.fd ? ::dup(rewrite.originalFd_) : rewrite.originalFd_;
    if (rewrite.originalFd_ != rewrite.target_.fd)
        rewrite.originalFd_ = rewrite.target_.fd;  // handed over: the rewrite no longer closes it
    stage.inputSize = rewrite.originalSize_;
    stage.newSize = rewrite.newSize_;
    stage.pieces = std::move(rewrite.pieces_);
    stage.watcher = rewrite.watcher_;
    stages_.push_back(std::move(stage));
    stagedFd_ = rewrite.newFd_;
    stagedPath_ = std::move(rewrite.newPath_);
    stagedSize_ = rewrite.newSize_;
    rewrite.newFd_ = -1;
    rewrite.newPath_.clear();
    return true;
}

bool RewriteTogether::Finish()
{
    if (stagedFd_ < 0)
        return error_ == 0;
    const PlacementResult placement = PlaceRewrite({.target = target_,
                                                    .newFd = std::exchange(stagedFd_, -1),
                                                    .newPath = std::exchange(stagedPath_, {}),
                                                    .newSize = stagedSize_,
                                                    .wantOldBytesFd = true});
    error_ = placement.error;
    problem_ = placement.problem;
    const int oldBytesFd = placement.oldBytesFd;
    if (!error_) {
        // The first rewrite read the file itself, whose old bytes a rewrite in place moved.
        for (std::size_t i = 0; i < stages_.size(); ++i) {
            const StageRecord& stage = stages_[i];
            const int input = i == 0 && oldBytesFd >= 0 ? oldBytesFd : stage.inputFd;
            if (stage.watcher)
                stage.watcher->Committed({input, stage.inputSize, stage.newSize, stage.pieces});
        }
    } else if (!stages_.empty() && stages_.front().watcher) {
        stages_.front().watcher->Failed(error_, problem_);
    }
    if (oldBytesFd >= 0)
        ::close(oldBytesFd);
    Abandon();
    return error_ == 0;
}

void RewriteTogether::Abandon()
{
    if (stagedFd_ >= 0)
        ::close(stagedFd_);
    stagedFd_ = -1;
    if (!stagedPath_.empty())
        ::unlink(stagedPath_.c_str());
    stagedPath_.clear();
    for (StageRecord& stage : stages_)
        if (stage.inputFd >= 0)
            ::close(stage.inputFd);
    stages_.clear();
    if (target_.fd >= 0)
        ::close(target_.fd);
    target_.fd = -1;
}
