#pragma once
// PlaceholderStore: the root and derived placeholders of all 44 slots, shared by the UI thread
// (the placeholder manager edits it) and the thread that expands templates (possibly the
// automatic-preview worker).
//
// The definitions live in an immutable table that is replaced as a whole on every edit, so an
// expansion works on a snapshot that no edit can change under it: its definition counts and
// indices stay valid however the manager adds or removes definitions meanwhile. The running
// counters of the numbering definitions are the one thing an expansion writes; each lives in a
// small cell shared by every table that holds its definition and is read and written under the
// store's lock. An edit that replaces a numbering definition gives it a new cell; a counter
// written into the old cell by a run still in progress is then dropped with the old definition.
//
// Indices of definitions are 0-based here (0 is the root of the slot).

#include "naming/store/PlaceholderDefinition.h"
#include "naming/store/PlaceholderRoots.h"

#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

// One definition as the store keeps it. For a numbering definition the counter cell holds the
// live item 16; the copy in `items` is the value it had when the definition was stored.
struct StoredDefinition {
    PlaceholderDefinition items;
    std::shared_ptr<Text> counter;  // numbering slot only
};

using PlaceholderSlots = std::array<std::vector<StoredDefinition>, kRootCount>;

class PlaceholderStore {
public:
    using Snapshot = std::shared_ptr<const PlaceholderSlots>;

    // Every slot holds one definition made of one empty text, as before loading.
    PlaceholderStore();
    PlaceholderStore(const PlaceholderStore&) = delete;
    PlaceholderStore& operator=(const PlaceholderStore&) = delete;

    // The current table; valid and unchanged for as long as the caller keeps it.
    Snapshot TakeSnapshot() const;

    // --- Reading (the manager, the trees, the loader's tests) -----------------------------------
    int DefinitionCount(int slot) const;
    // The definition with its live counter; empty when slot or index is out of range.
    PlaceholderDefinition Definition(int slot, int index) const;
    std::vector<PlaceholderDefinition> Definitions(int slot) const;

    // --- Editing (UI thread). Out-of-range slots or indices change nothing and return false. ---
    bool ReplaceSlot(int slot, std::vector<PlaceholderDefinition> definitions);
    bool ReplaceDefinition(int slot, int index, PlaceholderDefinition definition);
    bool AddDefinition(int slot, PlaceholderDefinition definition);
    bool InsertDefinition(int slot, int index, PlaceholderDefinition definition);
    bool RemoveDefinition(int slot, int index);

    // --- Numbering counters ---------------------------------------------------------------------
    // Sets the counter (p16) of every numbering definition to its start value (p3), as each
    // batch run with placeholders switched on does before its first row.
    void ResetNumberingCounters();
    // Runs `update` on the live counter text of a definition of the snapshot, under the lock.
    void UpdateCounter(const StoredDefinition& definition, const std::function<void(Text&)>& update);

    // The definition of an item list, with its counter cell when the slot is the numbering one.
    static StoredDefinition MakeStored(int slot, PlaceholderDefinition items);

private:
    PlaceholderDefinition WithLiveCounter(const StoredDefinition& stored) const;  // lock held
    // Copies the table, lets `edit` change the copy and publishes it; false when edit refuses.
    bool Edit(const std::function<bool(PlaceholderSlots&)>& edit);

    mutable std::mutex mutex_;
    Snapshot slots_;
};
