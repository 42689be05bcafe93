#pragma once
// The run state of one program: which list or batch task holds the run, the stop button's
// request, the claim that hands the run from one task to the next, and the flag that keeps
// automatic previews away while a panel is being filled or a shown run processes window events.
// The program's services own one (BatchServices::Run()); every task, window and worker of that
// program reaches it through them, and a test's services give it a fresh one.
//
// Only one list or batch task holds the run at a time; every long loop tests taskRunning before
// each item and the stop button clears it. A new claim tells the running task to stop after its
// current item and waits until it has given the run back.
//
// A task that runs on the UI thread processes window events between its items, so a second claim
// can arrive from inside those events. Waiting there for the task to give the run back could
// never end (the task is suspended below the waiting handler), so such a claim is refused.
//
// Threads: the flags and the claim's counters are atomics, read and written from the UI thread
// and the workers with sequentially consistent operations; claiming the run is one atomic step
// (TryClaimIdle). The hooks are guarded by a mutex and called on a copy.

#include "core/text/Text.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>

// What the window layer does for the claim; each hook may be empty (tests, no window).
struct TaskClaimHooks {
    std::function<void(bool shown)> showStopButton;  // the main window's 图形按钮停止
    std::function<void()> closePendingConnection;    // a pending FTP connection
};

class RunState {
public:
    RunState() = default;
    RunState(const RunState&) = delete;
    RunState& operator=(const RunState&) = delete;

    // All false at start: no task may claim the run until the main window sets taskIdle.
    std::atomic<bool> batchRunning{false};  // a shown batch run or undo is in progress
    std::atomic<bool> userStopped{false};   // the stop button was pressed
    std::atomic<bool> taskRunning{false};   // a list or batch task holds the run
    std::atomic<bool> taskIdle{false};      // no task runs

    // Takes the run when no task holds it: taskIdle true -> false and taskRunning set, as one
    // step, so two claimants can never both win.
    bool TryClaimIdle();

    // The window layer's hooks; empty ones (the default) do nothing.
    void SetClaimHooks(TaskClaimHooks hooks);

    // Claims the run for a list or batch task. Refused (false) while a shown batch run executes
    // and the user has not stopped it (with the message unless quiet), while a task that holds the
    // run on the UI thread is suspended below the caller, and when another claimant is still
    // waiting for the run or takes it first (quietly). Otherwise the running task is told to stop
    // and the call waits for it, processing window events on the UI thread. A successful claim
    // clears userStopped. A yielding claim (the automatic preview, which anything the user starts
    // may end) marks the run so that RunHeldByYieldingTask tells a user's command to take it over
    // instead of refusing; it takes the run only while it is free and no other claimant waits,
    // and is otherwise refused, quietly. A claim that does not yield and finds that a yielding one
    // took the run while it waited stops that task too and goes on waiting.
    bool BeginListTask(bool quiet, bool yields = false);

    // Whether the task that holds the run is one that gives way to a user's command.
    bool RunHeldByYieldingTask() const;

    // Shows or hides the stop button through the hook (a shown run hides it at its end).
    void ShowStopButton(bool shown) const;

    // The stop button: the running task ends after its current item.
    void StopTask();

    // Gives the run back at the end of a task. False when another claimant had already told this
    // task to stop (taskRunning cleared without the stop button): the run is then left to it.
    // userStopped is cleared, so a stop applies to the task that was running only.
    bool ReleaseTaskClaim();

    // Whether a task that claimed the run on the UI thread still holds it.
    bool UiThreadHoldsRun() const;

    // Whether a list or batch task holds the run now: commands that change the list's rows, or
    // the items a task may be walking, wait until the task gave the run back.
    bool TaskHoldsRun() const;

    // Keeps automatic previews from starting while a panel is being filled or a shown run
    // processes window events.
    bool PanelLoading() const;
    void SetPanelLoading(bool loading);

private:
    TaskClaimHooks Hooks() const;
    // A claim that does not yield: tells the holder to stop and waits for the run. False when
    // another such claim took the run first.
    bool WaitAndClaim();

    mutable std::mutex hooksMutex_;
    TaskClaimHooks hooks_;
    // Counts successful claims, so that a waiting claimant sees that another one took the run
    // first.
    std::atomic<std::uint64_t> claimGeneration_{0};
    // Counts the successful claims that do not yield, each before it counts in claimGeneration_.
    std::atomic<std::uint64_t> userClaimGeneration_{0};
    // The run is held by a task on the UI thread (its event processing may call BeginListTask).
    std::atomic<bool> uiThreadHoldsRun_{false};
    // The holder of the run gives way to a user's command (see RunHeldByYieldingTask).
    std::atomic<bool> holderYields_{false};
    // Claimants that do not yield and wait for the run.
    std::atomic<int> waitingClaimants_{0};
    std::atomic<bool> panelLoading_{false};
};

// The message of a claim refused while a shown batch run executes.
Text BatchBusyMessage();

// The message of a command refused while a task holds the run.
Text TaskHoldsRunMessage();
