#include "core/ExitRoutine.h"

#include "core/TaskRunState.h"
#include "core/services/Threads.h"

bool StopTasksAndJoinWorkers(std::chrono::milliseconds bound)
{
    gTaskRunState.userStopped = true;
    gTaskRunState.taskRunning = false;
    WakeWorkersToStop();
    return JoinAllWorkers(bound);
}
