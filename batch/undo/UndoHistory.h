#pragma once
// The record of the executed run in progress and the history of past runs, newest first.
// Both are used on the UI thread only: executed runs, undo and the undo viewer run there.

#include "batch/undo/UndoRecord.h"

#include <cstddef>
#include <utility>
#include <vector>

// The record that the running executed run fills; empty between runs.
UndoRecord& CurrentUndoRecord();

class UndoHistoryList {
public:
    // Entries are numbered from 1, entry 1 being the newest.
    std::size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    const UndoRecord& Entry(std::size_t number) const { return entries_.at(number - 1); }
    UndoRecord& Entry(std::size_t number) { return entries_.at(number - 1); }

    // Inserts the record before entry 1 (a run of 100,000 renames is moved, not copied).
    void Push(UndoRecord record) { entries_.insert(entries_.begin(), std::move(record)); }
    // Inserts the record so that it becomes entry `number`.
    void Insert(std::size_t number, UndoRecord record)
    {
        entries_.insert(entries_.begin() + static_cast<long>(number - 1), std::move(record));
    }
    // Takes entry `number` out to be undone; the later entries move up by one. The items it keeps
    // aside stay on the disk: they belong to the returned record.
    UndoRecord Take(std::size_t number)
    {
        UndoRecord record = std::move(Entry(number));
        entries_.erase(entries_.begin() + static_cast<long>(number - 1));
        return record;
    }
    // Drops entry `number`, removing the items it keeps aside; the later entries move up by one.
    void Remove(std::size_t number) { DiscardKeptItems(Take(number).pathChanges); }
    // Drops every entry (also at exit).
    void Clear()
    {
        for (const UndoRecord& record : entries_)
            DiscardKeptItems(record.pathChanges);
        entries_.clear();
    }

private:
    std::vector<UndoRecord> entries_;
};

UndoHistoryList& UndoHistory();
