#pragma once
// JobPipeline: the owning thread hands jobs to one or more worker threads and takes them back,
// done, in the order it handed them in. A row loop uses it to keep the file system calls of its
// rows going while it does each row's bookkeeping: with one worker the calls are also made in
// that order; with several, jobs start in order and run side by side.
//
// A pipeline may have a second stage: a thread of its own then finishes each job after a worker
// performed it, in the order the jobs were handed in. Two system calls per job so go on side by
// side: a worker makes the first for later jobs while the finishing thread makes the second for
// earlier ones.
//
// Only the owning thread calls Push, Pop, FrontDone, Full, Pending and Stop. After Stop, jobs that
// no worker has started yet come back from Pop unperformed; a job that was started is finished. A
// thread that waits sleeps on a futex (std::atomic::wait) at once, without spinning.
//
// Jobs may go through in batches: the workers then see the jobs handed in a batch at a time (or
// when the owner waits for one of them), a worker tells the finishing thread of its jobs a batch at
// a time, and an owner that has to wait sleeps until a batch is back. A thread so wakes once a
// batch rather than once a job, which counts where each job's own work is a system call or two.

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace job_pipeline_detail {

// Sleeps on `word` until `ready` holds. The other side changes `word` and notifies it when `ready`
// may have become true, and notifies only while `sleepers` is not zero. No spinning: on a busy
// machine a spinning waiter takes the core the thread it waits for needs.
template <typename Word, typename Ready>
void WaitUntil(std::atomic<Word>& word, std::atomic<int>& sleepers, Ready ready)
{
    while (!ready()) {
        const Word seen = word.load(std::memory_order_seq_cst);
        sleepers.fetch_add(1, std::memory_order_seq_cst);
        if (!ready())
            word.wait(seen, std::memory_order_seq_cst);
        sleepers.fetch_sub(1, std::memory_order_seq_cst);
    }
}

}  // namespace job_pipeline_detail

template <typename Job>
class JobPipeline {
public:
    using Work = std::function<void(Job&)>;

    // `capacity` jobs at most are in the pipeline at once (handed in and not yet taken back).
    // With `finish`, each performed job is finished by the finishing thread before it comes back.
    // `batch` jobs go through together (see above); it should be well below `capacity`, so that
    // the workers have jobs while the owner waits for a batch.
    JobPipeline(int workers, Work work, std::size_t capacity = 256, Work finish = {}, std::size_t batch = 1)
        : work_(std::move(work)),
          finish_(std::move(finish)),
          slots_(std::max<std::size_t>(capacity, 1)),
          batch_(std::clamp<std::size_t>(batch, 1, slots_.size()))
    {
        workers = std::max(workers, 1);
        workerCount_ = workers;
        threads_.reserve(static_cast<std::size_t>(workers) + 1);
        for (int i = 0; i < workers; ++i)
            threads_.emplace_back([this] { WorkerLoop(); });
        if (finish_)
            threads_.emplace_back([this] { FinisherLoop(); });
    }

    ~JobPipeline()
    {
        stopping_.store(true, std::memory_order_seq_cst);
        ending_.store(true, std::memory_order_seq_cst);
        wakeups_.fetch_add(1, std::memory_order_seq_cst);
        wakeups_.notify_all();
        staged_.fetch_add(1, std::memory_order_seq_cst);
        staged_.notify_all();
        for (std::thread& thread : threads_)
            thread.join();
    }

    JobPipeline(const JobPipeline&) = delete;
    JobPipeline& operator=(const JobPipeline&) = delete;

    std::size_t Pending() const { return static_cast<std::size_t>(pushed_ - popped_); }
    bool Full() const { return Pending() >= slots_.size(); }

    // Hands a job in. The pipeline must not be Full.
    void Push(Job job)
    {
        assert(!Full());
        Slot& slot = slots_[pushed_ % slots_.size()];
        slot.job.emplace(std::move(job));
        slot.state.store(kQueued, std::memory_order_relaxed);
        ++pushed_;
        if (pushed_ - published_.load(std::memory_order_relaxed) >= batch_)
            Publish();
    }

    // Whether the oldest job is back, so that Pop returns at once. Pending must not be zero.
    bool FrontDone() const
    {
        return IsBack(slots_[popped_ % slots_.size()].state.load(std::memory_order_acquire));
    }

    // Takes the oldest job back, waiting until a worker has done it. `performed` tells whether
    // the work ran (false after Stop for a job no worker had started). Pending must not be zero.
    Job Pop(bool& performed)
    {
        assert(Pending() > 0);
        Slot& slot = slots_[popped_ % slots_.size()];
        if (!IsBack(slot.state.load(std::memory_order_acquire))) {
            Publish();  // the workers may not have seen the job yet
            // Asleep, the owner wakes once a batch is back, or all it handed in if fewer.
            const std::uint32_t wanted =
                static_cast<std::uint32_t>(popped_ + std::min<std::uint64_t>(batch_, pushed_ - popped_));
            returnsWanted_.store(wanted, std::memory_order_seq_cst);
            job_pipeline_detail::WaitUntil(returned_, ownerSleepers_, [this, &slot, wanted] {
                return IsBack(slot.state.load(std::memory_order_acquire)) &&
                       Reached(returned_.load(std::memory_order_seq_cst), wanted);
            });
        }
        performed = slot.state.load(std::memory_order_acquire) == kDone;
        Job job = std::move(*slot.job);
        slot.job.reset();
        ++popped_;
        return job;
    }

    // Jobs that no worker has started yet are not performed.
    void Stop() { stopping_.store(true, std::memory_order_seq_cst); }

private:
    // With a finishing stage a job goes kQueued → kPerformed or kPassed (by a worker) → kDone or
    // kSkipped (by the finishing thread); without one, straight to kDone or kSkipped.
    enum State : int { kQueued, kPerformed, kPassed, kDone, kSkipped };

    static bool IsBack(int state) { return state == kDone || state == kSkipped; }

    struct Slot {
        std::optional<Job> job;
        std::atomic<int> state{kDone};
    };

    // Whether a count of jobs that wraps at 2^32 has reached `wanted`: the two are never more
    // than the pipeline's capacity apart.
    static bool Reached(std::uint32_t count, std::uint32_t wanted)
    {
        return static_cast<std::int32_t>(count - wanted) >= 0;
    }

    // Lets the workers see every job handed in; wakes sleeping ones when the jobs waiting
    // outnumber the workers awake (a worker that is awake takes a job before it sleeps).
    void Publish()
    {
        if (published_.load(std::memory_order_relaxed) == pushed_)
            return;
        published_.store(pushed_, std::memory_order_seq_cst);
        const int sleepers = workerSleepers_.load(std::memory_order_seq_cst);
        const std::uint64_t waiting = pushed_ - claimed_.load(std::memory_order_seq_cst);
        if (sleepers > 0 && waiting > static_cast<std::uint64_t>(workerCount_ - sleepers)) {
            wakeups_.fetch_add(1, std::memory_order_seq_cst);
            wakeups_.notify_all();
        }
    }

    // A job is back: the owner, asleep in Pop, wakes once the jobs it waits for are.
    void Return(Slot& slot, int state)
    {
        slot.state.store(state, std::memory_order_seq_cst);
        const std::uint32_t returned = returned_.fetch_add(1, std::memory_order_seq_cst) + 1;
        if (ownerSleepers_.load(std::memory_order_seq_cst) > 0 &&
            Reached(returned, returnsWanted_.load(std::memory_order_seq_cst)))
            returned_.notify_all();
    }

    // A worker staged jobs for the finishing thread: it sleeps until told.
    void TellFinisher()
    {
        if (finisherSleepers_.load(std::memory_order_seq_cst) > 0)
            staged_.notify_all();
    }

    void WorkerLoop()
    {
        std::size_t untold = 0;  // jobs staged since the finishing thread was last told
        while (true) {
            std::uint64_t claim = claimed_.load(std::memory_order_seq_cst);
            if (claim < published_.load(std::memory_order_seq_cst)) {
                if (!claimed_.compare_exchange_weak(claim, claim + 1, std::memory_order_seq_cst))
                    continue;
                Slot& slot = slots_[claim % slots_.size()];
                const bool run = !stopping_.load(std::memory_order_seq_cst);
                if (run)
                    work_(*slot.job);
                if (!finish_) {
                    Return(slot, run ? kDone : kSkipped);
                    continue;
                }
                slot.state.store(run ? kPerformed : kPassed, std::memory_order_seq_cst);
                staged_.fetch_add(1, std::memory_order_seq_cst);
                if (++untold >= batch_) {
                    untold = 0;
                    TellFinisher();
                }
                continue;
            }
            // Nothing to take: what this worker staged is told before it sleeps.
            if (untold > 0) {
                untold = 0;
                TellFinisher();
            }
            if (ending_.load(std::memory_order_seq_cst))
                return;
            job_pipeline_detail::WaitUntil(wakeups_, workerSleepers_, [this] {
                return ending_.load(std::memory_order_seq_cst) ||
                       claimed_.load(std::memory_order_seq_cst) < published_.load(std::memory_order_seq_cst);
            });
        }
    }

    // Finishes the jobs in the order handed in, each once a worker has left it. A slot holds the
    // job `next` while next < published_: it is taken back, and so handed in again, only after
    // this thread has finished it.
    void FinisherLoop()
    {
        for (std::uint64_t next = 0;; ++next) {
            Slot& slot = slots_[next % slots_.size()];
            const auto left = [&] {
                if (next >= published_.load(std::memory_order_seq_cst))
                    return false;
                const int state = slot.state.load(std::memory_order_acquire);
                return state == kPerformed || state == kPassed;
            };
            job_pipeline_detail::WaitUntil(staged_, finisherSleepers_,
                                           [&] { return ending_.load(std::memory_order_seq_cst) || left(); });
            if (!left())
                return;  // ending
            const bool performed = slot.state.load(std::memory_order_acquire) == kPerformed;
            if (performed)
                finish_(*slot.job);
            Return(slot, performed ? kDone : kSkipped);
        }
    }

    Work work_;
    Work finish_;
    std::vector<Slot> slots_;
    std::vector<std::thread> threads_;
    std::size_t batch_;
    int workerCount_ = 1;
    std::uint64_t pushed_ = 0;                     // the owner's alone
    std::atomic<std::uint64_t> published_{0};      // the jobs the workers may take; written by the owner
    std::atomic<std::uint64_t> claimed_{0};        // the next job a worker takes
    std::uint64_t popped_ = 0;                     // the owner's alone
    std::atomic<std::uint32_t> returned_{0};       // jobs back, counted; changed to wake the owner
    std::atomic<std::uint32_t> returnsWanted_{0};  // the count the owner, asleep, waits for
    std::atomic<bool> stopping_{false};
    std::atomic<bool> ending_{false};
    std::atomic<std::uint32_t> wakeups_{0};  // changed to wake sleeping workers
    std::atomic<int> workerSleepers_{0};
    std::atomic<std::uint32_t> staged_{0};  // changed to wake the finishing thread
    std::atomic<int> finisherSleepers_{0};
    std::atomic<int> ownerSleepers_{0};
};
