#pragma once
// The parameter catalogue: for each root a description and one row per shown parameter (name,
// type "文字"/"数字"/"真假", help text), in parameter order. The placeholder manager shows them;
// parameters without a row (the digests' items, p2 of 大小, the numbering counter) are stored
// and copied like the others but not shown.

#include "core/text/Text.h"

#include <vector>

struct ParameterRow {
    Text name;
    Text type;
    Text help;
};

struct RootCatalogue {
    Text description;
    std::vector<ParameterRow> rows;  // row k describes parameter k + 1
};

// The catalogue of a slot (0..43).
const RootCatalogue& CatalogueOf(int slot);

// The first grid row of every definition: the name row "元符名称".
ParameterRow NameRow(bool isRoot);
