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
    // A yielding claim takes the run only while it is free and nobody waits for it: it never ends
    // a task, nor keeps a claim of the user's waiting.
    if (yields) {
        if (!taskIdle || waitingClaimants_ > 0 || !TryClaimIdle())
            return false;
        ++claimGeneration_;
    } else if (!WaitAndClaim()) {
        return false;
    }
    holderYields_ = yields;
    uiThreadHoldsRun_ = onUiThread;
    userStopped = false;
    if (!quiet) {
        if (const TaskClaimHooks hooks = Hooks(); hooks.showStopButton)
            hooks.showStopButton(true);
    }
    return true;
}

bool RunState::WaitAndClaim()
{
    const std::uint64_t userClaims = userClaimGeneration_.load();
    std::uint64_t claims = claimGeneration_.load();
    taskRunning = false;
    if (const TaskClaimHooks hooks = Hooks(); hooks.closePendingConnection)
        hooks.closePendingConnection();
    ++waitingClaimants_;
    bool claimed = true;
    while (!TryClaimIdle()) {
        // A claim counts in claimGeneration_ only after it counted in userClaimGeneration_: a change
        // of the first with none of the second is an automatic preview's.
        if (const std::uint64_t now = claimGeneration_.load(); now != claims) {
            if (userClaimGeneration_.load() != userClaims) {
                claimed = false;  // another command took the run first
                break;
            }
            // An automatic preview took the run meanwhile: like any holder, it gives way.
            claims = now;
            taskRunning = false;
        }
        SleepAndProcessEvents(10);
    }
    --waitingClaimants_;
    if (claimed) {
        ++userClaimGeneration_;
        ++claimGeneration_;
    }
    return claimed;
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
