#pragma once
// How many workers rewrite files side by side (文本, 曲目x, and undo's content restores): a rewrite
// is mostly system calls and waiting for the disk, so a few threads keep several files going, on
// the cores this process may use. On a single core there are none: a worker could only take turns
// with the run's thread, and every hand-over between the two would cost a wake-up and a switch,
// so the run's thread rewrites each file itself.

#include "platform/UsableCores.h"

#include <algorithm>

inline int RewriteWorkerCount()
{
    const int cores = platform::UsableCores();
    return cores <= 1 ? 0 : std::min(cores, 4);
}
