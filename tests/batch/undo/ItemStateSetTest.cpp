// The flat set undo asks whether a run recorded an item's state.
#include "batch/undo/ItemStateSet.h"

#include <gtest/gtest.h>

namespace {

// States as a run leaves them (neighbouring inodes, change times a few microseconds apart, many
// alike) through several growths of the table: every one is found afterwards, and none that differs
// from one in a single part.
TEST(ItemStateSet, FindsEveryStateItHoldsAndNoOther)
{
    ItemStateSet set;
    EXPECT_FALSE(set.Contains(1, 2, 3));
    constexpr std::uint64_t kDevice = 0x803;
    constexpr std::int64_t kStart = 1'797'396'274'645'777'662;
    const auto changedOf = [](std::uint64_t i) { return kStart + static_cast<std::int64_t>(i / 7) * 4'000; };
    for (std::uint64_t i = 0; i < 20'000; ++i) {
        set.Insert(kDevice, 1000 + i, changedOf(i));
        set.Insert(kDevice, 1000 + i, changedOf(i));  // a second time changes nothing
    }
    for (std::uint64_t i = 0; i < 20'000; ++i) {
        ASSERT_TRUE(set.Contains(kDevice, 1000 + i, changedOf(i))) << i;
        ASSERT_FALSE(set.Contains(kDevice + 1, 1000 + i, changedOf(i))) << i;
        ASSERT_FALSE(set.Contains(kDevice, 1000 + i, changedOf(i) + 1)) << i;
    }
    EXPECT_FALSE(set.Contains(kDevice, 999, changedOf(0)));
    EXPECT_FALSE(set.Contains(kDevice, 21'000, changedOf(0)));
    // Zeros are a state like any other.
    set.Insert(0, 0, 0);
    EXPECT_TRUE(set.Contains(0, 0, 0));
}

}  // namespace
