#include "batch/undo/UndoHistory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

UndoRecord OneRename()
{
    UndoRecord record;
    record.Add(
        RenameUndoEntry::Local(std::make_shared<const std::string>("/nowhere"), "a.txt", "b.txt", false));
    return record;
}

}  // namespace

// The undo button listens to availability: it must hear each turn once, and nothing in between.
TEST(UndoHistory, AvailabilityIsToldOnlyWhenItTurns)
{
    UndoHistoryList history;
    std::vector<bool> told;
    const int subscription =
        history.SubscribeAvailability([&](bool available) { told.push_back(available); });

    history.Clear();  // empty to empty
    history.Push(OneRename());
    history.Push(OneRename());
    EXPECT_EQ(told, std::vector<bool>{true});

    history.Remove(1);
    EXPECT_EQ(told, std::vector<bool>{true}) << "one entry is left";
    history.Take(1);
    EXPECT_EQ(told, (std::vector<bool>{true, false}));

    history.Insert(1, OneRename());
    history.Clear();
    EXPECT_EQ(told, (std::vector<bool>{true, false, true, false}));

    history.Unsubscribe(subscription);
    history.Push(OneRename());
    EXPECT_EQ(told.size(), 4u) << "nothing after Unsubscribe";
}
