#include "core/ExitRoutine.h"
#include "core/RunState.h"
#include "core/services/Threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

TEST(ExitRoutine, RunningTaskIsToldToStopAndJoined)
{
    RunState run;
    run.taskRunning = true;
    std::atomic<int> items{0};
    StartThread([&](std::intptr_t) {
        while (run.taskRunning) {
            ++items;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    while (items == 0)
        std::this_thread::yield();
    EXPECT_TRUE(StopTasksAndJoinWorkers(run, std::chrono::seconds(5)));
    EXPECT_TRUE(run.userStopped.load());
    EXPECT_EQ(RunningWorkerCount(), 0);
}

TEST(ExitRoutine, AWorkerThatDoesNotStopRunsOutTheBound)
{
    RunState run;
    std::atomic<bool> release{false};
    StartThread([&](std::intptr_t) {
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(StopTasksAndJoinWorkers(run, std::chrono::milliseconds(100)));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    release = true;
    EXPECT_TRUE(JoinAllWorkers(std::chrono::seconds(5)));
}

TEST(RunState, OnlyOneClaimantWinsTheIdleRun)
{
    RunState state;
    state.taskIdle = true;
    std::atomic<int> wins{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&] { wins += state.TryClaimIdle() ? 1 : 0; });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(wins.load(), 1);
    EXPECT_TRUE(state.taskRunning.load());
    EXPECT_FALSE(state.taskIdle.load());
}
