#pragma once
// Timing for benches whose figures must not depend on one unlucky run.

#include <algorithm>
#include <chrono>
#include <functional>

// The best of three runs of `work`, in seconds, so that a busy machine disturbs the figures less.
inline double BestOfThreeSeconds(const std::function<void()>& work)
{
    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        best =
            std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}
