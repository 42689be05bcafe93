#pragma once
// What an undo saw of a file it has just put back: the restore's own look at the file it placed
// serves the file's row, which then needs no second look at the item.

#include "platform/DirectoryEnumerator.h"

#include <optional>
#include <vector>

struct RestoredStatus {
    platform::EntryStatus status;
    bool noUserAttributes = false;  // the file has no user extended attribute (no stored DOS word)
};

// By change index; none where the undo did not see the file as it left it (a file with several
// links rewritten in place, times set after the placing, a later restore of the same file): that
// row reads the item.
using RestoredStatuses = std::vector<std::optional<RestoredStatus>>;
