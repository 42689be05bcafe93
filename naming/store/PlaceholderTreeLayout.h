#pragma once
// How the placeholder trees (the popup tree of the panels and the manager's tree) group the 44
// roots: under "全部元符", eight categories, each listing its roots in a fixed order; the derived
// placeholders of a root follow under it in slot order.

#include "core/text/Text.h"

#include <vector>

struct PlaceholderTreeGroup {
    Text caption;
    std::vector<int> rootSlots;
};

// The top item's caption, "全部元符".
Text AllPlaceholdersCaption();
// The categories in tree order.
const std::vector<PlaceholderTreeGroup>& PlaceholderTreeLayout();
