#pragma once
// The path splitter: items of two addresses each, split into the list of first addresses and
// the list of second addresses.

#include "core/text/Text.h"

struct SplitAddresses {
    Text sources;  // each first address followed by CR LF
    Text targets;  // each second address (empty when the item has none) followed by CR LF
};

// Items are separated by itemSeparator (an empty one leaves the whole text as one item) and
// trimmed of blanks at both ends; empty items are skipped. Each item is split at
// addressSeparator ("," when empty); parts after the second are ignored.
SplitAddresses SplitAddressPairs(const Text& text, const Text& addressSeparator, const Text& itemSeparator);
