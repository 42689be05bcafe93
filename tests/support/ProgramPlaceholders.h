#pragma once
// The services' placeholder store loaded from a configuration, as a start of the program loads it,
// for the length of a test; the definitions it held before come back at the end.

#include "core/config/ConfigStore.h"
#include "naming/store/PlaceholderPersistence.h"
#include "naming/store/PlaceholderStore.h"

#include <vector>

class ProgramPlaceholders {
public:
    ProgramPlaceholders(PlaceholderStore& store, ConfigStore& config) : store_(store)
    {
        for (int slot = 0; slot < kRootCount; ++slot)
            before_.push_back(store.Definitions(slot));
        PersistPlaceholderStore(store, config, 0);
    }
    ~ProgramPlaceholders()
    {
        for (int slot = 0; slot < kRootCount; ++slot)
            store_.ReplaceSlot(slot, before_[static_cast<size_t>(slot)]);
    }
    ProgramPlaceholders(const ProgramPlaceholders&) = delete;
    ProgramPlaceholders& operator=(const ProgramPlaceholders&) = delete;

private:
    PlaceholderStore& store_;
    std::vector<std::vector<PlaceholderDefinition>> before_;
};
