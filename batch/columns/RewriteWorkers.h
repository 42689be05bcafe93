#pragma once
// How many workers rewrite files side by side (文本, 曲目x, and undo's content restores): a rewrite
// is mostly system calls and waiting for the disk, so a few threads keep several files going.

#include <algorithm>
#include <thread>

inline int RewriteWorkerCount()
{
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
}
