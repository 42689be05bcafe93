#pragma once
// For tests of the path a machine of one core (or a taskset of one) takes.

#include <sched.h>

// While it lives, this thread may run on one processor only (the first it may run on now): a run
// started here finds a single usable core and starts no workers.
class OnOneCore {
public:
    // `pin` false: nothing (for a test whose cases run on the cores it may use, then on one).
    explicit OnOneCore(bool pin = true)
    {
        CPU_ZERO(&before_);
        if (!pin)
            return;
        pinned_ = ::sched_getaffinity(0, sizeof before_, &before_) == 0;
        if (!pinned_)
            return;
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &before_)) {
                CPU_SET(cpu, &one);
                break;
            }
        pinned_ = ::sched_setaffinity(0, sizeof one, &one) == 0;
    }
    ~OnOneCore()
    {
        if (pinned_)
            ::sched_setaffinity(0, sizeof before_, &before_);
    }
    OnOneCore(const OnOneCore&) = delete;
    OnOneCore& operator=(const OnOneCore&) = delete;
    bool pinned() const { return pinned_; }

private:
    cpu_set_t before_;
    bool pinned_ = false;
};

// The trace of a case run on one core or on the cores the test may use.
inline const char* CoresOf(bool oneCore)
{
    return oneCore ? "on one core" : "on the cores the test may use";
}
