#pragma once
// The four task flags shared by the UI thread and the workers. Only one list or batch task holds
// the run at a time; every long loop tests taskRunning before each item and the stop button
// clears it. Claiming the run is one atomic step (see TryClaimIdle).

#include <atomic>

struct TaskRunState {
    std::atomic<bool> batchRunning{false};  // a shown batch run or undo is in progress
    std::atomic<bool> userStopped{false};   // the stop button was pressed
    std::atomic<bool> taskRunning{false};   // a list or batch task holds the run
    std::atomic<bool> taskIdle{false};      // no task runs

    // Takes the run when no task holds it: taskIdle true -> false and taskRunning set, as one
    // step, so two claimants can never both win.
    bool TryClaimIdle()
    {
        bool idle = true;
        if (!taskIdle.compare_exchange_strong(idle, false))
            return false;
        taskRunning.store(true);
        return true;
    }
};

// The program's one instance; all flags are false at start, the main window sets taskIdle.
extern TaskRunState gTaskRunState;
