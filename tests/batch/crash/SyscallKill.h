#pragma once
// Runs a piece of work in a child process that this process traces, and kills the child with
// SIGKILL right after one of its system calls that change files has returned: a write, a rename,
// an fsync, a file made or removed, a mode, owner, time or extended attribute set. The calls of
// every thread of the child count, in the order they return.
//
//     const TracedRun whole = RunTraced(work, 0);      // how many such calls the work makes
//     for (int k = 1; k <= whole.calls; ++k)
//         RunTraced(work, k);                          // killed right after call k

#include <functional>
#include <string>

struct TracedRun {
    bool traced = false;   // false: the system does not let this process trace its child
    int calls = 0;         // the calls counted up to the kill, or all of them
    bool killed = false;   // the child was killed after call number killAfter
    int exitCode = -1;     // the child's exit code when it ended by itself
    std::string lastCall;  // the name of the last call counted
};

// `work` runs in the child, which then ends with _exit(0) (1 when it throws); killAfter 0 lets
// it finish.
TracedRun RunTraced(const std::function<void()>& work, int killAfter);
