#pragma once
// The history of executed runs, newest first, as undo, the undo viewer and the undo button see
// it. Used on the UI thread only: executed runs, undo and the undo viewer run there.

#include "batch/undo/UndoRecord.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

// Names one entry for as long as it is in the history, whatever comes or goes before it.
using UndoEntryId = std::uint64_t;

class UndoHistoryList {
public:
    // Entries are numbered from 1, entry 1 being the newest.
    std::size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    const UndoRecord& Entry(std::size_t number) const { return entries_.at(number - 1).record; }
    UndoRecord& Entry(std::size_t number) { return entries_.at(number - 1).record; }
    UndoEntryId IdOf(std::size_t number) const { return entries_.at(number - 1).id; }
    // The entry's number now; 0 when it has left the history.
    std::size_t NumberOf(UndoEntryId id) const;

    // Inserts the record before entry 1 (a run of 100,000 renames is moved, not copied).
    void Push(UndoRecord record)
    {
        newestRunRecordedNothing_ = false;
        Insert(1, std::move(record));
    }
    // An executed run that recorded no change: the undo button then says that the newest run
    // cannot be undone rather than reach past it to an older entry. The next Push ends it.
    void NoteRunWithoutUndo() { newestRunRecordedNothing_ = true; }
    bool NewestRunRecordedNothing() const { return newestRunRecordedNothing_; }
    // Inserts the record so that it becomes entry `number`, under `id` when it is not 0 (a record
    // that comes back, such as the part of an entry that an undo could not restore).
    // `leftByFailedUndo`: the record holds changes an undo failed to restore; it stays for the undo
    // viewer, and the undo button passes it by (see NewestForUndoButton).
    void Insert(std::size_t number, UndoRecord record, UndoEntryId id = 0, bool leftByFailedUndo = false);
    // Takes entry `number` out to be undone; the later entries move up by one. The items it keeps
    // aside stay on the disk: they belong to the returned record.
    UndoRecord Take(std::size_t number);
    // Drops entry `number`, removing the items it keeps aside; the later entries move up by one.
    void Remove(std::size_t number) { DiscardKeptItems(Take(number)); }
    // Drops every entry (also at exit).
    void Clear();

    // The entry the undo button undoes: the newest one that no failed undo left, so that a change
    // that cannot be restored never keeps the button on one entry; 0 when there is none. What a
    // failed undo left is undone, once its cause is gone, from the undo viewer.
    std::size_t NewestForUndoButton() const;

    // Calls `changed` after every change of the entries, until Unsubscribe.
    int Subscribe(std::function<void()> changed);
    // Calls `changed` each time the undo button turns from having no entry to undo to having one
    // (true: undo becomes available) or back (false), until Unsubscribe.
    int SubscribeAvailability(std::function<void(bool available)> changed);
    void Unsubscribe(int subscription);

private:
    struct Item {
        UndoEntryId id;
        UndoRecord record;
        bool leftByFailedUndo = false;
    };
    void NotifyChanged();

    std::vector<Item> entries_;
    UndoEntryId lastId_ = 0;
    std::map<int, std::function<void()>> subscribers_;
    std::map<int, std::function<void(bool)>> availabilitySubscribers_;
    int lastSubscription_ = 0;
    bool wasAvailable_ = false;
    bool newestRunRecordedNothing_ = false;
};
