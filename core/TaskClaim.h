#pragma once
// Claiming and giving back the run: the task flags of TaskRunState as every list or batch task
// uses them. One task holds the run at a time; a new claim tells the running task to stop after
// its current item and waits until it has given the run back.
//
// A task that runs on the UI thread processes window events between its items, so a second claim
// can arrive from inside those events. Waiting there for the task to give the run back could
// never end (the task is suspended below the waiting handler), so such a claim is refused.

#include "core/text/Text.h"

#include <functional>

// What the window layer does for the claim; each hook may be empty (tests, no window).
struct TaskClaimHooks {
    std::function<void(bool shown)> showStopButton;  // the main window's 图形按钮停止
    std::function<void()> closePendingConnection;    // a pending FTP connection
};
void InstallTaskClaimHooks(TaskClaimHooks hooks);

// The message of a refused claim.
Text BatchBusyMessage();

// Claims the run for a list or batch task. Refused (false) while a shown batch run executes and
// the user has not stopped it (with the message unless quiet), while a task that holds the run on
// the UI thread is suspended below the caller, and when another claimant is still waiting for
// the run or takes it first (quietly). Otherwise the running task is told to stop and the call
// waits for it, processing window events on the UI thread. A successful claim clears userStopped.
// A yielding claim (the automatic preview, which anything the user starts may end) marks the run
// so that RunHeldByYieldingTask tells a user's command to take it over instead of refusing; it is
// itself refused, quietly, while a task that does not yield holds or waits for the run.
bool BeginListTask(bool quiet, bool yields = false);

// Whether the task that holds the run is one that gives way to a user's command.
bool RunHeldByYieldingTask();

// Shows or hides the stop button through the installed hook (a shown run hides it at its end).
void ShowStopButton(bool shown);

// The stop button: the running task ends after its current item.
void StopTask();

// Gives the run back at the end of a task. False when another claimant had already told this
// task to stop (taskRunning cleared without the stop button): the run is then left to it.
// userStopped is cleared, so a stop applies to the task that was running only.
bool ReleaseTaskClaim();

// Whether a task that claimed the run on the UI thread still holds it.
bool UiThreadHoldsRun();
