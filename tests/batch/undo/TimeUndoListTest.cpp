#include "batch/undo/UndoRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TimeUndoEntry Change(std::string path, timespec modified, timespec accessed)
{
    return {std::move(path), {.modified = modified, .accessed = accessed}};
}

void ExpectSame(const TimeUndoEntry& read, const TimeUndoEntry& added, std::size_t i)
{
    EXPECT_EQ(read.fsPath, added.fsPath) << i;
    EXPECT_EQ(read.exact.modified.tv_sec, added.exact.modified.tv_sec) << i;
    EXPECT_EQ(read.exact.modified.tv_nsec, added.exact.modified.tv_nsec) << i;
    EXPECT_EQ(read.exact.accessed.tv_sec, added.exact.accessed.tv_sec) << i;
    EXPECT_EQ(read.exact.accessed.tv_nsec, added.exact.accessed.tv_nsec) << i;
}

}  // namespace

// The time changes are kept packed: every one must come back as it was added, to the byte and the
// nanosecond, across block ends and folder changes, with names that are no UTF-8, and with what a
// record cannot hold (times far from 1970, a name longer than a block) among ordinary changes.
TEST(TimeUndoList, EveryChangeComesBackAsItWasAdded)
{
    std::vector<TimeUndoEntry> added;
    for (int i = 0; i < 9000; ++i) {  // about 130 KB of names: more than two blocks
        const std::string folder = i % 3000 < 1500 ? "/home/u/" : "/home/u/另一个/";
        added.push_back(Change(folder + "file " + std::to_string(i) + ".txt",
                               {1'600'000'000 + i, (i * 7919) % 1'000'000'000},
                               {1'000'000'000, 999'999'999}));
    }
    const std::vector<TimeUndoEntry> unusual = {
        Change("/home/u/\xff\xfe name", {-1, 1}, {-86'400 * 365, 500}),  // before 1970
        Change("bare name", {0, 0}, {0, 0}),                             // no folder
        Change("/", {5, 5}, {6, 6}),
        Change("/home/u/old", {-20'000'000'000, 3}, {1, 0}),    // the year 1336
        Change("/home/u/future", {1, 0}, {20'000'000'000, 4}),  // the year 2603
        Change("/home/u/" + std::string(70'000, 'a'), {7, 7}, {8, 8}),
        Change("/home/u/after", {9, 9}, {10, 10}),
    };
    added.insert(added.begin() + 4000, unusual.begin(), unusual.end());

    UndoRecord record;
    record.Reserve<TimeUndoEntry>(added.size());
    for (const TimeUndoEntry& entry : added)
        record.Add(entry);

    const TimeUndoList& list = record.EntriesOf<TimeUndoEntry>();
    ASSERT_EQ(list.size(), added.size());
    EXPECT_EQ(record.EntryCount(), added.size());
    for (std::size_t i = 0; i < added.size(); ++i)
        ExpectSame(list[i], added[i], i);

    UndoRecord moved = std::move(record);  // the history takes records by moving them
    ExpectSame(moved.EntriesOf<TimeUndoEntry>()[4005], added[4005], 4005);
    ExpectSame(moved.EntriesOf<TimeUndoEntry>()[added.size() - 1], added.back(), added.size() - 1);
}

// A large run's records leave the heap for memory of their own (2 MiB and more): the list must
// keep every change when it grows there from the heap and again within it, and after a move.
TEST(TimeUndoList, ALargeRunKeepsEveryChangeWhileTheListGrows)
{
    constexpr int kChanges = 120'000;  // 4.8 MB of records; reserved for 30,000 (1.2 MB)
    UndoRecord record;
    record.Reserve<TimeUndoEntry>(30'000);
    std::string path;
    for (int i = 0; i < kChanges; ++i) {
        path = "/data/run/f" + std::to_string(i);
        record.ListFor<TimeUndoEntry>().push_back(path, {.modified = {i, i}, .accessed = {2 * i, 7}}, {});
    }
    const UndoRecord moved = std::move(record);
    const TimeUndoList& list = moved.EntriesOf<TimeUndoEntry>();
    ASSERT_EQ(list.size(), static_cast<std::size_t>(kChanges));
    for (int i = 0; i < kChanges; i += 997) {
        const TimeUndoEntry entry = list[static_cast<std::size_t>(i)];
        EXPECT_EQ(entry.fsPath, "/data/run/f" + std::to_string(i)) << i;
        EXPECT_EQ(entry.exact.modified.tv_sec, i) << i;
        EXPECT_EQ(entry.exact.modified.tv_nsec, i) << i;
        EXPECT_EQ(entry.exact.accessed.tv_sec, 2 * i) << i;
    }
    EXPECT_EQ(list[kChanges - 1].fsPath, "/data/run/f" + std::to_string(kChanges - 1));
}
