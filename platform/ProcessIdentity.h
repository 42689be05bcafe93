#pragma once
// Who a process is: its effective user and group, and what names it in the names of its working
// files: its pid and start time (in clock ticks since boot), and the boot it runs in. Whether a process still
// runs is never judged from these (a process in another pid namespace or on another machine sharing the home
// is not visible here): its journal's lock tells that (platform/rewrite/journal/WorkFileJournal.h).

#include <sys/types.h>

#include <cstdint>
#include <string>

namespace platform {

// The start time of the process, from /proc; 0 when there is no such process, or when it has
// ended and only waits for its parent.
std::uint64_t ProcessStartTime(pid_t pid);

// The id of the running boot ("" when the system does not tell it).
std::string BootId();

// This process's id, effective user and group, asked of the system once (no system call for each
// file); a forked child asks again at its first call (it may have given up root after the fork).
pid_t OwnProcessId();
uid_t OwnUser();
gid_t OwnGroup();

}  // namespace platform
