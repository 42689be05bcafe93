#pragma once
// The reference text (left delimiter + name + right delimiter) of every definition of a store
// snapshot, built once and reused for as long as neither the snapshot nor the delimiters change,
// so that expanding many rows does not rebuild them for every row.

#include "naming/store/PlaceholderStore.h"
#include "naming/store/ReferenceDelimiters.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

struct ReferenceTable {
    PlaceholderStore::Snapshot snapshot;
    ReferenceDelimiters delimiters;
    std::array<std::vector<std::string>, kRootCount> references;

    bool Matches(const PlaceholderStore::Snapshot& s, const ReferenceDelimiters& d) const
    {
        return snapshot == s && delimiters.left == d.left && delimiters.right == d.right;
    }
};

std::shared_ptr<const ReferenceTable> BuildReferenceTable(PlaceholderStore::Snapshot snapshot,
                                                          const ReferenceDelimiters& delimiters);
