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
// The task holding the run yields it to a short task on the UI thread.
std::atomic<bool> gRunYields{false};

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

    const std::uint64_t generation = gClaimGeneration.load();
    flags.taskRunning = false;
    const TaskClaimHooks hooks = Hooks();
    if (hooks.closePendingConnection)
        hooks.closePendingConnection();
    while (!flags.TryClaimIdle()) {
        if (gClaimGeneration.load() != generation)
            return false;
        SleepAndProcessEvents(10);
    }
    gRunYields = yields;
    ++gClaimGeneration;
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
    gRunYields = false;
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
    return gRunYields.load() && !gTaskRunState.taskIdle.load();
}

bool UiThreadHoldsRun()
{
    return gUiThreadHoldsRun.load();
}
