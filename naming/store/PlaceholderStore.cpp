#include "naming/store/PlaceholderStore.h"

namespace {

constexpr size_t kCounterItem = 16;  // p16 of the numbering root
constexpr size_t kStartItem = 3;     // p3, the start value

bool ValidSlot(int slot)
{
    return slot >= 0 && slot < kRootCount;
}

}  // namespace

PlaceholderStore::PlaceholderStore()
{
    auto table = std::make_shared<PlaceholderSlots>();
    for (int slot = 0; slot < kRootCount; ++slot)
        (*table)[static_cast<size_t>(slot)].push_back(MakeStored(slot, PlaceholderDefinition(1)));
    slots_ = std::move(table);
}

StoredDefinition PlaceholderStore::MakeStored(int slot, PlaceholderDefinition items)
{
    StoredDefinition stored;
    if (slot == root_slot::kNumbering)
        stored.counter = std::make_shared<Text>(DefinitionItem(items, kCounterItem));
    stored.items = std::move(items);
    return stored;
}

PlaceholderStore::Snapshot PlaceholderStore::TakeSnapshot() const
{
    std::lock_guard lock(mutex_);
    return slots_;
}

PlaceholderDefinition PlaceholderStore::WithLiveCounter(const StoredDefinition& stored) const
{
    PlaceholderDefinition items = stored.items;
    if (stored.counter) {
        if (items.size() <= kCounterItem)
            items.resize(kCounterItem + 1);
        items[kCounterItem] = *stored.counter;
    }
    return items;
}

int PlaceholderStore::DefinitionCount(int slot) const
{
    if (!ValidSlot(slot))
        return 0;
    std::lock_guard lock(mutex_);
    return static_cast<int>((*slots_)[static_cast<size_t>(slot)].size());
}

PlaceholderDefinition PlaceholderStore::Definition(int slot, int index) const
{
    if (!ValidSlot(slot) || index < 0)
        return {};
    std::lock_guard lock(mutex_);
    const auto& list = (*slots_)[static_cast<size_t>(slot)];
    if (static_cast<size_t>(index) >= list.size())
        return {};
    return WithLiveCounter(list[static_cast<size_t>(index)]);
}

std::vector<PlaceholderDefinition> PlaceholderStore::Definitions(int slot) const
{
    std::vector<PlaceholderDefinition> out;
    if (!ValidSlot(slot))
        return out;
    std::lock_guard lock(mutex_);
    for (const StoredDefinition& stored : (*slots_)[static_cast<size_t>(slot)])
        out.push_back(WithLiveCounter(stored));
    return out;
}

bool PlaceholderStore::Edit(const std::function<bool(PlaceholderSlots&)>& edit)
{
    std::lock_guard lock(mutex_);
    // The copy shares the counter cells, so a definition that only moves keeps its counter.
    auto copy = std::make_shared<PlaceholderSlots>(*slots_);
    if (!edit(*copy))
        return false;
    slots_ = std::move(copy);
    return true;
}

bool PlaceholderStore::ReplaceSlot(int slot, std::vector<PlaceholderDefinition> definitions)
{
    if (!ValidSlot(slot))
        return false;
    std::vector<StoredDefinition> list;
    for (PlaceholderDefinition& items : definitions)
        list.push_back(MakeStored(slot, std::move(items)));
    return Edit([&](PlaceholderSlots& table) {
        table[static_cast<size_t>(slot)] = std::move(list);
        return true;
    });
}

bool PlaceholderStore::ReplaceDefinition(int slot, int index, PlaceholderDefinition definition)
{
    if (!ValidSlot(slot) || index < 0)
        return false;
    StoredDefinition stored = MakeStored(slot, std::move(definition));
    return Edit([&](PlaceholderSlots& table) {
        auto& list = table[static_cast<size_t>(slot)];
        if (static_cast<size_t>(index) >= list.size())
            return false;
        list[static_cast<size_t>(index)] = std::move(stored);
        return true;
    });
}

bool PlaceholderStore::AddDefinition(int slot, PlaceholderDefinition definition)
{
    if (!ValidSlot(slot))
        return false;
    StoredDefinition stored = MakeStored(slot, std::move(definition));
    return Edit([&](PlaceholderSlots& table) {
        table[static_cast<size_t>(slot)].push_back(std::move(stored));
        return true;
    });
}

bool PlaceholderStore::InsertDefinition(int slot, int index, PlaceholderDefinition definition)
{
    if (!ValidSlot(slot) || index < 0)
        return false;
    StoredDefinition stored = MakeStored(slot, std::move(definition));
    return Edit([&](PlaceholderSlots& table) {
        auto& list = table[static_cast<size_t>(slot)];
        if (static_cast<size_t>(index) > list.size())
            return false;
        list.insert(list.begin() + index, std::move(stored));
        return true;
    });
}

bool PlaceholderStore::RemoveDefinition(int slot, int index)
{
    if (!ValidSlot(slot) || index < 0)
        return false;
    return Edit([&](PlaceholderSlots& table) {
        auto& list = table[static_cast<size_t>(slot)];
        if (static_cast<size_t>(index) >= list.size())
            return false;
        list.erase(list.begin() + index);
        return true;
    });
}

void PlaceholderStore::ResetNumberingCounters()
{
    std::lock_guard lock(mutex_);
    for (const StoredDefinition& stored : (*slots_)[root_slot::kNumbering])
        if (stored.counter)
            *stored.counter = DefinitionItem(stored.items, kStartItem);
}

void PlaceholderStore::UpdateCounter(const StoredDefinition& definition,
                                     const std::function<void(Text&)>& update)
{
    if (!definition.counter)
        return;
    std::lock_guard lock(mutex_);
    update(*definition.counter);
}
