#include "core/ExitRoutine.h"

#include "core/RunState.h"
#include "core/services/Threads.h"

bool StopTasksAndJoinWorkers(RunState& run, std::chrono::milliseconds bound)
{
    run.userStopped = true;
    run.taskRunning = false;
    WakeWorkersToStop();
    return JoinAllWorkers(bound);
}
