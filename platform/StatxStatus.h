#pragma once
// The answer of statx as fstat gives it.

#include <fcntl.h>
#include <sys/stat.h>

namespace platform {

// Fills `status` from `answer` as fstat fills it (the device numbers encoded the same way).
// False, leaving `status` alone, where the file system left out some of the basic fields: fstat
// gives those as it can, so the caller asks it.
bool StatusFromStatx(const struct statx& answer, struct stat& status);

}  // namespace platform
