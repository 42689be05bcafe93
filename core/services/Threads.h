#pragma once
// Worker threads and the responsive pause.
//
// Every worker of the program starts through StartThread. Workers run detached, but the registry
// counts them so that the exit routine can tell running tasks to stop and wait for them, with a
// bound, before the global objects are freed.

#include <chrono>
#include <cstdint>
#include <functional>

using WorkerRoutine = std::function<void(std::intptr_t)>;

// Starts the routine with its parameter on a new thread at once. Returns a handle that is not 0,
// or 0 when the system refuses to create the thread. threadId, when given, receives the thread's
// identifier (the same number as the handle).
std::uint64_t StartThread(WorkerRoutine routine, std::intptr_t parameter = 0,
                          std::uint64_t* threadId = nullptr);

// Waits until the worker with this handle has ended, processing window events on the UI thread
// meanwhile. Returns false when the bound ran out first.
bool WaitForWorker(std::uint64_t handle, std::chrono::milliseconds bound);

// The number of workers that have not ended yet.
int RunningWorkerCount();

// Waits until every worker has ended or the bound ran out; returns whether all have ended.
// Events are not processed: this is for the exit routine, after the message loop.
bool JoinAllWorkers(std::chrono::milliseconds bound);

// A worker that sleeps until it is given work registers how to wake it for good, so that the exit
// routine can end it before waiting. Returns an id for RemoveStopRoutine. The routine may be
// called on any thread and must only signal.
std::uint64_t AddStopRoutine(std::function<void()> routine);
void RemoveStopRoutine(std::uint64_t id);
// Calls every registered stop routine (the exit routine, before JoinAllWorkers).
void WakeWorkersToStop();

// Whether the calling thread is the UI thread (the thread of the Qt application object). With no
// application object, the thread that first asked counts as the UI thread.
bool IsUiThread();

// Processes pending window events when called on the UI thread, at most every ~50 ms; does
// nothing on a worker or without an application object.
void ProcessPendingEvents();

// Pauses while processing window events until the flag is non-zero or `limitMs` is used up in
// rounds of 10 ms. A limit of 0 or less returns at once.
template <typename Flag>
void WaitForFlag(int limitMs, const Flag& flag);

void SleepAndProcessEvents(int milliseconds);

template <typename Flag>
void WaitForFlag(int limitMs, const Flag& flag)
{
    for (int elapsed = 0; elapsed < limitMs && !static_cast<bool>(flag); elapsed += 10)
        SleepAndProcessEvents(10);
}
