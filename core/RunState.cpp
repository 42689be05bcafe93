#include "core/RunState.h"

#include "core/services/Messages.h"
#include "core/services/Threads.h"

bool RunState::TryClaimIdle()
{
    bool idle = true;
    if (!taskIdle.compare_exchange_strong(idle, false))
        return false;
    taskRunning.store(true);
    return true;
}

void RunState::SetClaimHooks(TaskClaimHooks hooks)
{
    std::lock_guard lock(hooksMutex_);
    hooks_ = std::move(hooks);
}

TaskClaimHooks RunState::Hooks() const
{
    std::lock_guard lock(hooksMutex_);
    return hooks_;
}

Text BatchBusyMessage()
{
    return "当前正在执行批处理任务，请先手动暂停或等待完成！"_t;
}

Text TaskHoldsRunMessage()
{
    return "有任务在执行，请稍后。。"_t;
}

bool RunState::BeginListTask(bool quiet, bool yields)
{
    const bool onUiThread = IsUiThread();
    if ((batchRunning && !userStopped) || (onUiThread && uiThreadHoldsRun_)) {
        if (!quiet)
            ShowMessage(BatchBusyMessage());
        return false;
    }
    if (!taskRunning && !taskIdle)
        return false;  // another task is still stopping, or another claimant waits for it
    // A yielding claim never ends a task of the user's, and lets one that waits for the run go
    // first.
    if (yields && ((!taskIdle && !holderYields_) || waitingClaimants_ > 0))
        return false;

    const std::uint64_t generation = claimGeneration_.load();
    taskRunning = false;
    const TaskClaimHooks hooks = Hooks();
    if (hooks.closePendingConnection)
        hooks.closePendingConnection();
    if (!yields)
        ++waitingClaimants_;
    bool claimed = true;
    while (!TryClaimIdle()) {
        if (claimGeneration_.load() != generation) {
            claimed = false;
            break;
        }
        SleepAndProcessEvents(10);
    }
    if (!yields)
        --waitingClaimants_;
    if (!claimed)
        return false;
    ++claimGeneration_;
    holderYields_ = yields;
    uiThreadHoldsRun_ = onUiThread;
    userStopped = false;
    if (!quiet && hooks.showStopButton)
        hooks.showStopButton(true);
    return true;
}

void RunState::ShowStopButton(bool shown) const
{
    const TaskClaimHooks hooks = Hooks();
    if (hooks.showStopButton)
        hooks.showStopButton(shown);
}

void RunState::StopTask()
{
    userStopped = true;
    taskRunning = false;
    const TaskClaimHooks hooks = Hooks();
    if (hooks.closePendingConnection)
        hooks.closePendingConnection();
}

bool RunState::ReleaseTaskClaim()
{
    uiThreadHoldsRun_ = false;
    holderYields_ = false;
    if (!taskRunning && !userStopped) {
        taskIdle = true;
        return false;
    }
    taskRunning = false;
    userStopped = false;
    taskIdle = true;
    return true;
}

bool RunState::RunHeldByYieldingTask() const
{
    return holderYields_.load() && !taskIdle;
}

bool RunState::UiThreadHoldsRun() const
{
    return uiThreadHoldsRun_.load();
}

bool RunState::TaskHoldsRun() const
{
    return taskRunning || batchRunning || !taskIdle;
}

bool RunState::PanelLoading() const
{
    return panelLoading_.load();
}

void RunState::SetPanelLoading(bool loading)
{
    panelLoading_.store(loading);
}
