#include "batch/undo/UndoHistory.h"

std::size_t UndoHistoryList::NumberOf(UndoEntryId id) const
{
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].id == id)
            return i + 1;
    return 0;
}

void UndoHistoryList::Insert(std::size_t number, UndoRecord record, UndoEntryId id, bool leftByFailedUndo)
{
    entries_.insert(entries_.begin() + static_cast<long>(number - 1),
                    Item{id ? id : ++lastId_, std::move(record), leftByFailedUndo});
    NotifyChanged();
}

std::size_t UndoHistoryList::NewestForUndoButton() const
{
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (!entries_[i].leftByFailedUndo)
            return i + 1;
    return 0;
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
    newestRunRecordedNothing_ = false;
    NotifyChanged();
}

int UndoHistoryList::Subscribe(std::function<void()> changed)
{
    subscribers_.emplace(++lastSubscription_, std::move(changed));
    return lastSubscription_;
}

int UndoHistoryList::SubscribeAvailability(std::function<void(bool available)> changed)
{
    availabilitySubscribers_.emplace(++lastSubscription_, std::move(changed));
    return lastSubscription_;
}

void UndoHistoryList::Unsubscribe(int subscription)
{
    subscribers_.erase(subscription);
    availabilitySubscribers_.erase(subscription);
}

void UndoHistoryList::NotifyChanged()
{
    // A subscriber may unsubscribe while it is told.
    const auto subscribers = subscribers_;
    for (const auto& [subscription, changed] : subscribers)
        changed();
    const bool available = NewestForUndoButton() != 0;
    if (available == wasAvailable_)
        return;
    wasAvailable_ = available;
    const auto availabilitySubscribers = availabilitySubscribers_;
    for (const auto& [subscription, changed] : availabilitySubscribers)
        changed(available);
}
