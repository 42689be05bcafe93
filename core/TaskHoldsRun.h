#pragma once
// Whether a list or batch task holds the run now: commands that change the list's rows, or the
// items a task may be walking, wait until the task gave the run back.

#include "core/TaskRunState.h"
#include "core/text/Text.h"

inline bool TaskHoldsRun()
{
    return gTaskRunState.taskRunning || gTaskRunState.batchRunning || !gTaskRunState.taskIdle;
}

// The message of such a refusal.
inline Text TaskHoldsRunMessage()
{
    return "有任务在执行，请稍后。。"_t;
}
