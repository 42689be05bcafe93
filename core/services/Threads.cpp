#include "core/services/Threads.h"

#include <QCoreApplication>
#include <QThread>

#include <time.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace {

struct WorkerRegistry {
    std::mutex mutex;
    std::condition_variable changed;
    std::set<std::uint64_t> running;
    std::uint64_t nextHandle = 1;
    std::map<std::uint64_t, std::function<void()>> stopRoutines;
    std::uint64_t nextStopRoutine = 1;
};

WorkerRegistry& Registry()
{
    static WorkerRegistry* registry = new WorkerRegistry;  // never freed: workers may outlive exit
    return *registry;
}

std::thread::id FallbackUiThread()
{
    static const std::thread::id id = std::this_thread::get_id();
    return id;
}

}  // namespace

std::uint64_t StartThread(WorkerRoutine routine, std::intptr_t parameter, std::uint64_t* threadId)
{
    WorkerRegistry& registry = Registry();
    std::uint64_t handle;
    {
        std::lock_guard lock(registry.mutex);
        handle = registry.nextHandle++;
        registry.running.insert(handle);
    }
    try {
        std::thread([routine = std::move(routine), parameter, handle, &registry] {
            try {
                routine(parameter);
            } catch (...) {
                // A worker's failure is its own to report; it must not end the program.
            }
            std::lock_guard lock(registry.mutex);
            registry.running.erase(handle);
            registry.changed.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        std::lock_guard lock(registry.mutex);
        registry.running.erase(handle);
        return 0;
    }
    if (threadId)
        *threadId = handle;
    return handle;
}

bool WaitForWorker(std::uint64_t handle, std::chrono::milliseconds bound)
{
    WorkerRegistry& registry = Registry();
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (;;) {
        {
            std::unique_lock lock(registry.mutex);
            const auto step =
                std::min(deadline, std::chrono::steady_clock::now() + std::chrono::milliseconds(10));
            registry.changed.wait_until(lock, step, [&] { return !registry.running.count(handle); });
            if (!registry.running.count(handle))
                return true;
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        ProcessPendingEvents();
    }
}

int RunningWorkerCount()
{
    std::lock_guard lock(Registry().mutex);
    return static_cast<int>(Registry().running.size());
}

bool JoinAllWorkers(std::chrono::milliseconds bound)
{
    WorkerRegistry& registry = Registry();
    std::unique_lock lock(registry.mutex);
    return registry.changed.wait_for(lock, bound, [&] { return registry.running.empty(); });
}

std::uint64_t AddStopRoutine(std::function<void()> routine)
{
    WorkerRegistry& registry = Registry();
    std::lock_guard lock(registry.mutex);
    const std::uint64_t id = registry.nextStopRoutine++;
    registry.stopRoutines.emplace(id, std::move(routine));
    return id;
}

void RemoveStopRoutine(std::uint64_t id)
{
    WorkerRegistry& registry = Registry();
    std::lock_guard lock(registry.mutex);
    registry.stopRoutines.erase(id);
}

void WakeWorkersToStop()
{
    // Called under the registry's lock: an owner cannot remove its routine (and free what the
    // routine signals) while it runs.
    WorkerRegistry& registry = Registry();
    std::lock_guard lock(registry.mutex);
    for (auto& [id, routine] : registry.stopRoutines)
        routine();
}

bool IsUiThread()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        return QThread::currentThread() == app->thread();
    return std::this_thread::get_id() == FallbackUiThread();
}

void ProcessPendingEvents()
{
    // Called after every row of a run: the coarse clock comes first, it is the cheapest question,
    // and it says no almost every time.
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    const std::int64_t nowMs = std::int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1'000'000;
    static std::atomic<std::int64_t> lastMs{0};
    if (nowMs - lastMs.load(std::memory_order_relaxed) < 50)
        return;
    if (!QCoreApplication::instance() || !IsUiThread())
        return;
    lastMs.store(nowMs, std::memory_order_relaxed);
    QCoreApplication::processEvents();
}

void SleepAndProcessEvents(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    if (QCoreApplication::instance() && IsUiThread())
        QCoreApplication::processEvents();
}
