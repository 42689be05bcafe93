#include "batch/undo/UndoHistory.h"

UndoRecord& CurrentUndoRecord()
{
    static UndoRecord record;
    return record;
}

UndoHistoryList& UndoHistory()
{
    static UndoHistoryList history;
    return history;
}

std::size_t UndoHistoryList::NumberOf(UndoEntryId id) const
{
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].id == id)
            return i + 1;
    return 0;
}

void UndoHistoryList::Insert(std::size_t number, UndoRecord record, UndoEntryId id)
{
    entries_.insert(entries_.begin() + static_cast<long>(number - 1),
                    Item{id ? id : ++lastId_, std::move(record)});
    NotifyChanged();
}

UndoRecord UndoHistoryList::Take(std::size_t number)
{
    UndoRecord record = std::move(Entry(number));
    entries_.erase(entries_.begin() + static_cast<long>(number - 1));
    NotifyChanged();
    return record;
}

void UndoHistoryList::Clear()
{
    for (const Item& item : entries_)
        DiscardKeptItems(item.record);
    entries_.clear();
    NotifyChanged();
}

int UndoHistoryList::Subscribe(std::function<void()> changed)
{
    subscribers_.emplace(++lastSubscription_, std::move(changed));
    return lastSubscription_;
}

void UndoHistoryList::Unsubscribe(int subscription)
{
    subscribers_.erase(subscription);
}

void UndoHistoryList::NotifyChanged()
{
    // A subscriber may unsubscribe while it is told.
    const auto subscribers = subscribers_;
    for (const auto& [subscription, changed] : subscribers)
        changed();
}
