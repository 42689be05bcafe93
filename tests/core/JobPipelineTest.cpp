#include "core/threads/JobPipeline.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <thread>
#include <vector>

namespace {

struct Numbered {
    int number = 0;
    int performedAs = -1;  // the how-manieth job a worker performed it as
    std::thread::id performer;
    int finishedAs = -1;  // the how-manieth job the finishing thread finished it as
    bool performedBeforeFinish = false;
    std::thread::id finisher;
};

// Hands `count` jobs through the pipeline, taking back whatever is done as it goes, as a row
// loop does; returns the jobs in the order they came back.
std::vector<Numbered> RunThrough(JobPipeline<Numbered>& pipeline, int count)
{
    std::vector<Numbered> back;
    const auto takeOne = [&] {
        bool performed = false;
        back.push_back(pipeline.Pop(performed));
        EXPECT_TRUE(performed);
    };
    for (int i = 0; i < count; ++i) {
        while (pipeline.Pending() > 0 && (pipeline.Full() || pipeline.FrontDone()))
            takeOne();
        pipeline.Push({i});
    }
    while (pipeline.Pending() > 0)
        takeOne();
    return back;
}

}  // namespace

// With a finishing stage each job is also finished, on a thread of its own (no worker, not the
// owner), after its work and in the order handed in, before it comes back. Jobs that go through in
// batches do all that as well, a batch as large as the pipeline or larger included.
TEST(JobPipeline, JobsComeBackInTheOrderGivenAndOneWorkerPerformsThemInThatOrder)
{
    for (const bool finishing : {false, true}) {
        for (const int workers : {1, 3}) {
            for (const auto& [capacity, batch] : {std::pair<std::size_t, std::size_t>{1, 1},
                                                  {1, 8},
                                                  {4, 1},
                                                  {4, 3},
                                                  {4, 4},
                                                  {256, 1},
                                                  {256, 32}}) {
                const auto where = [&] {
                    return ::testing::Message() << workers << " workers, capacity " << capacity << ", batch "
                                                << batch << (finishing ? ", finishing" : "");
                };
                std::atomic<int> performed{0};
                std::atomic<int> finished{0};
                JobPipeline<Numbered>::Work finish;
                if (finishing) {
                    finish = [&finished](Numbered& job) {
                        if (job.number % 5 == 0)
                            std::this_thread::sleep_for(std::chrono::microseconds(50));
                        job.performedBeforeFinish = job.performedAs >= 0;
                        job.finishedAs = finished.fetch_add(1);
                        job.finisher = std::this_thread::get_id();
                    };
                }
                JobPipeline<Numbered> pipeline(
                    workers,
                    [&performed](Numbered& job) {
                        if (job.number % 7 == 0)
                            std::this_thread::sleep_for(std::chrono::microseconds(50));  // out of step
                        job.performedAs = performed.fetch_add(1);
                        job.performer = std::this_thread::get_id();
                    },
                    capacity, finish, batch);
                const std::vector<Numbered> back = RunThrough(pipeline, 2000);
                ASSERT_EQ(back.size(), 2000u);
                EXPECT_EQ(performed.load(), 2000) << "each job performed once, " << where();
                EXPECT_EQ(finished.load(), finishing ? 2000 : 0) << where();
                for (int i = 0; i < 2000; ++i) {
                    ASSERT_EQ(back[i].number, i) << where();
                    EXPECT_NE(back[i].performer, std::this_thread::get_id());
                    if (workers == 1) {
                        ASSERT_EQ(back[i].performedAs, i) << where();
                    }
                    if (finishing) {
                        ASSERT_EQ(back[i].finishedAs, i) << where();
                        EXPECT_TRUE(back[i].performedBeforeFinish) << i;
                        EXPECT_NE(back[i].finisher, back[i].performer) << i;
                        EXPECT_NE(back[i].finisher, std::this_thread::get_id()) << i;
                    }
                }
            }
        }
    }
}

// Also where the last jobs handed in were not yet given to the workers (an unfinished batch).
TEST(JobPipeline, AfterStopJobsNotStartedComeBackUnperformed)
{
    for (const std::size_t batch : {std::size_t{1}, std::size_t{8}}) {
        // Both workers hold a job until told to stop; the other 48 are still waiting then.
        std::latch bothStarted(2);
        std::atomic<bool> release{false};
        std::atomic<int> performedCount{0};
        JobPipeline<Numbered> pipeline(
            2,
            [&](Numbered& job) {
                if (job.number < 2) {
                    bothStarted.count_down();
                    while (!release)
                        std::this_thread::yield();
                }
                ++performedCount;
                job.performedAs = 1;
            },
            256, {}, batch);
        for (int i = 0; i < 50; ++i)
            pipeline.Push({i});
        bothStarted.wait();
        pipeline.Stop();
        release = true;

        int performed = 0, skipped = 0;
        for (int i = 0; i < 50; ++i) {
            bool ran = false;
            const Numbered job = pipeline.Pop(ran);
            EXPECT_EQ(job.number, i);
            EXPECT_EQ(ran, job.performedAs == 1) << "performed tells the truth for job " << i;
            (ran ? performed : skipped)++;
        }
        EXPECT_EQ(pipeline.Pending(), 0u);
        EXPECT_EQ(performed, 2) << "batch " << batch;
        EXPECT_EQ(skipped, 48) << "jobs still waiting when told to stop are not performed; batch " << batch;
        EXPECT_EQ(performed, performedCount.load());
    }
}

// In batches, a worker is given the jobs a batch at a time: not before the batch is complete,
// unless the owner waits for one of its jobs.
TEST(JobPipeline, InBatchesAJobWaitsForItsBatchOrForTheOwner)
{
    for (const bool finishing : {false, true}) {
        std::atomic<int> performed{0};
        std::atomic<int> finished{0};
        JobPipeline<Numbered>::Work finish;
        if (finishing)
            finish = [&](Numbered&) { ++finished; };
        JobPipeline<Numbered> pipeline(
            2, [&](Numbered&) { ++performed; }, 16, finish, 4);
        for (int i = 0; i < 3; ++i)
            pipeline.Push({i});
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(performed.load(), 0) << "three of a batch of four are not given out";
        pipeline.Push({3});
        bool ran = false;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(pipeline.Pop(ran).number, i);
            EXPECT_TRUE(ran);
        }
        pipeline.Push({4});  // alone in its batch: given out when the owner waits for it
        EXPECT_EQ(pipeline.Pop(ran).number, 4);
        EXPECT_TRUE(ran);
        EXPECT_EQ(performed.load(), 5);
        EXPECT_EQ(finished.load(), finishing ? 5 : 0);
    }
}

// A worker, and a finishing thread, that slept (nothing handed in for long) wake for the next job,
// given out at once or when the owner waits for it; a pipeline destroyed while they sleep ends.
TEST(JobPipeline, AWorkerThatSleptWakesForTheNextJob)
{
    for (const std::size_t batch : {std::size_t{1}, std::size_t{4}}) {
        for (const bool finishing : {false, true}) {
            std::atomic<int> performed{0};
            std::atomic<int> finished{0};
            JobPipeline<Numbered>::Work finish;
            if (finishing)
                finish = [&](Numbered&) { ++finished; };
            {
                JobPipeline<Numbered> pipeline(
                    1, [&](Numbered&) { ++performed; }, 8, finish, batch);
                for (int i = 0; i < 3; ++i) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the threads asleep
                    pipeline.Push({i});
                    bool ran = false;
                    EXPECT_EQ(pipeline.Pop(ran).number, i);
                    EXPECT_TRUE(ran);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            EXPECT_EQ(performed.load(), 3);
            EXPECT_EQ(finished.load(), finishing ? 3 : 0);
        }
    }
}

// After Stop a job that a worker had started is still finished (its first half may have changed
// something the second completes); jobs no worker had started are neither performed nor finished.
TEST(JobPipeline, AfterStopAStartedJobIsFinishedAndTheOthersAreNot)
{
    for (const std::size_t batch : {std::size_t{1}, std::size_t{8}}) {
        std::latch started(1);
        std::atomic<bool> release{false};
        std::atomic<int> finishedCount{0};
        JobPipeline<Numbered> pipeline(
            1,
            [&](Numbered& job) {
                if (job.number == 3) {
                    started.count_down();
                    while (!release)
                        std::this_thread::yield();
                }
                job.performedAs = 1;
            },
            256,
            [&](Numbered& job) {
                job.finishedAs = 1;
                ++finishedCount;
            },
            batch);
        for (int i = 0; i < 20; ++i)
            pipeline.Push({i});
        started.wait();
        pipeline.Stop();
        release = true;

        for (int i = 0; i < 20; ++i) {
            bool ran = false;
            const Numbered job = pipeline.Pop(ran);
            ASSERT_EQ(job.number, i);
            EXPECT_EQ(ran, i <= 3) << i << ", batch " << batch;
            EXPECT_EQ(job.performedAs == 1, i <= 3) << i;
            EXPECT_EQ(job.finishedAs == 1, i <= 3) << "finished exactly when performed: " << i;
        }
        EXPECT_EQ(finishedCount.load(), 4);
    }
}
