#pragma once
// The item a rule of a name column renames.

#include "core/text/Text.h"
#include "naming/expand/RowPath.h"

#include <optional>

// isFtp and isFolder are derived from the path when not given.
struct RuleItem {
    RowPath path;  // folder + "/" + name, with the item's real bytes when they differ
    Text folder;
    Text name;
    std::optional<bool> isFtp;
    std::optional<bool> isFolder;
};
