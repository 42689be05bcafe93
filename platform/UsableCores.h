#pragma once
// How many cores this process may keep busy at once: the processors its affinity lets it run on
// (taskset, a container's cpuset), fewer where a CPU quota of its control group says so (a
// container's --cpus). Every place that picks a number of worker threads starts from it, so that a
// program pinned to one core does not start four threads that take turns on it.

#include <string>

namespace platform {

// At least 1. Read anew on each call: the affinity may change while the program runs.
int UsableCores();

// The cores a control group's cpu.max ("max 100000", or "QUOTA PERIOD" in microseconds) allows,
// rounded up; 0 where it sets no limit or cannot be read.
int CoresOfCpuMax(const std::string& cpuMax);

}  // namespace platform
