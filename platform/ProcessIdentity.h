#pragma once
// What tells one process from another over time: a pid is used again once its process has ended,
// its start time (in clock ticks since boot) together with the boot's id is not.

#include <sys/types.h>

#include <cstdint>
#include <string>

namespace platform {

// The start time of the process, from /proc; 0 when there is no such process, or when it has
// ended and only waits for its parent.
std::uint64_t ProcessStartTime(pid_t pid);

// The id of the running boot ("" when the system does not tell it).
std::string BootId();

// Whether the process that had `pid` and `startTime` in the boot `bootId` still runs.
bool ProcessStillRuns(pid_t pid, std::uint64_t startTime, const std::string& bootId);

}  // namespace platform
