#pragma once
// How many workers rewrite files side by side (文本, 曲目x, and undo's content restores): a rewrite
// is mostly system calls and waiting for the disk, so a few threads keep several files going, on
// the cores this process may use.

#include "platform/UsableCores.h"

#include <algorithm>

inline int RewriteWorkerCount()
{
    return std::clamp(platform::UsableCores(), 1, 4);
}
