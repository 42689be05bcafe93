#pragma once
// The stored form of the placeholder store: section "元符" of the configuration, one key per
// root named by the root, its value the slot's definitions as rows joined by "|nr|", each row
// the definition's items joined by "|*|". There is no escaping: a value holding "|*|" or "|nr|"
// splits there on the next load. Line breaks inside values survive (the store's text values).

#include "naming/store/PlaceholderStore.h"

class ConfigStore;

// Flag 0 loads every slot from the configuration (a missing key gives the root's default),
// flag 1 saves every slot; both in PersistOrder(). Saving does not change the store.
void PersistPlaceholderStore(PlaceholderStore& store, ConfigStore& config, int flag);

// Fills one slot from the text of its key in the current section.
void LoadPlaceholderRows(PlaceholderStore& store, ConfigStore& config, int slot);

// Writes one slot under the name of its root definition in the current section. Definitions
// with an empty name are left out; every row has as many items as the root definition.
void SavePlaceholderRows(const PlaceholderStore& store, ConfigStore& config, int slot);
