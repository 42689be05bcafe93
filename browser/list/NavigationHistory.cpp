#include "browser/list/NavigationHistory.h"

void NavigationHistory::Push(const Text& path)
{
    std::lock_guard lock(mutex_);
    if (skipOnce_) {
        skipOnce_ = false;
        return;
    }
    visited_.resize(static_cast<size_t>(position_));
    visited_.push_back(path);
    ++position_;
}

std::optional<Text> NavigationHistory::Step(int delta)
{
    std::lock_guard lock(mutex_);
    const int target = position_ + delta;
    if (target < 1 || target > static_cast<int>(visited_.size()))
        return std::nullopt;
    position_ = target;
    skipOnce_ = true;
    return visited_[static_cast<size_t>(target - 1)];
}

std::optional<Text> NavigationHistory::StepBack()
{
    return Step(-1);
}

std::optional<Text> NavigationHistory::StepForward()
{
    return Step(1);
}

Text NavigationHistory::AtOldestText()
{
    return "后是深渊..."_t;
}

Text NavigationHistory::AtNewestText()
{
    return "前是悬崖..."_t;
}

std::vector<Text> NavigationHistory::VisitedPaths() const
{
    std::lock_guard lock(mutex_);
    return visited_;
}

int NavigationHistory::Position() const
{
    std::lock_guard lock(mutex_);
    return position_;
}
