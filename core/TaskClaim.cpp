#include "core/TaskClaim.h"

#include "core/TaskRunState.h"
#include "core/services/Messages.h"
#include "core/services/Threads.h"

#include <atomic>
#include <cstdint>
#include <mutex>

namespace {

std::mutex gHooksMutex;
TaskClaimHooks gHooks;

// Counts successful claims, so that a waiting claimant sees that another one took the run first.
std::atomic<std::uint64_t> gClaimGeneration{0};
// The run is held by a task on the UI thread (its event processing may call BeginListTask).
std::atomic<bool> gUiThreadHoldsRun{false};
// The holder of the run gives way to a user's command (see RunHeldByYieldingTask).
std::atomic<bool> gHolderYields{false};
// Claimants that do not yield and wait for the run.
std::atomic<int> gWaitingClaimants{0};

TaskClaimHooks Hooks()
{
    std::lock_guard lock(gHooksMutex);
    return gHooks;
}

}  // namespace

void InstallTaskClaimHooks(TaskClaimHooks hooks)
{
    std::lock_guard lock(gHooksMutex);
    gHooks = std::move(hooks);
}

Text BatchBusyMessage()
{
    return "当前正在执行批处理任务，请先手动暂停或等待完成！"_t;
}

bool BeginListTask(bool quiet, bool yields)
{
    TaskRunState& flags = gTaskRunState;
    const bool onUiThread = IsUiThread();
    if ((flags.batchRunning && !flags.userStopped) || (onUiThread && gUiThreadHoldsRun)) {
        if (!quiet)
            ShowMessage(BatchBusyMessage());
        return false;
    }
    if (!flags.taskRunning && !flags.taskIdle)
        return false;  // another task is still stopping, or another claimant waits for it
    // A yielding claim never ends a task of the user's, and lets one that waits for the run go
    // first.
    if (yields && ((!flags.taskIdle && !gHolderYields) || gWaitingClaimants > 0))
        return false;

    const std::uint64_t generation = gClaimGeneration.load();
    flags.taskRunning = false;
    const TaskClaimHooks hooks = Hooks();
    if (hooks.closePendingConnection)
        hooks.closePendingConnection();
    if (!yields)
        ++gWaitingClaimants;
    bool claimed = true;
    while (!flags.TryClaimIdle()) {
        if (gClaimGeneration.load() != generation) {
            claimed = false;
            break;
        }
        SleepAndProcessEvents(10);
    }
    if (!yields)
        --gWaitingClaimants;
    if (!claimed)
        return false;
    ++gClaimGeneration;
    gHolderYields = yields;
    gUiThreadHoldsRun = onUiThread;
    flags.userStopped = false;
    if (!quiet && hooks.showStopButton)
        hooks.showStopButton(true);
    return true;
}

void ShowStopButton(bool shown)
{
    const TaskClaimHooks hooks = Hooks();
    if (hooks.showStopButton)
        hooks.showStopButton(shown);
}

void StopTask()
{
    gTaskRunState.userStopped = true;
    gTaskRunState.taskRunning = false;
    const TaskClaimHooks hooks = Hooks();
    if (hooks.closePendingConnection)
        hooks.closePendingConnection();
}

bool ReleaseTaskClaim()
{
    TaskRunState& flags = gTaskRunState;
    gUiThreadHoldsRun = false;
    gHolderYields = false;
    if (!flags.taskRunning && !flags.userStopped) {
        flags.taskIdle = true;
        return false;
    }
    flags.taskRunning = false;
    flags.userStopped = false;
    flags.taskIdle = true;
    return true;
}

bool RunHeldByYieldingTask()
{
    return gHolderYields.load() && !gTaskRunState.taskIdle;
}

bool UiThreadHoldsRun()
{
    return gUiThreadHoldsRun.load();
}
