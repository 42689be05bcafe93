#pragma once
// The first half of the exit routine: running tasks are told to stop and the workers are given a
// bounded time to end. The caller frees the global objects only when this returns true; a worker
// that is still running keeps them alive until the process ends.

#include <chrono>

class RunState;

bool StopTasksAndJoinWorkers(RunState& run, std::chrono::milliseconds bound);
