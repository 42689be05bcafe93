#pragma once
// A set of item states (device, inode, change time) in one flat table. Undo asks it once for every
// file it writes back and a run adds to it once for every file it leaves: a table of nodes cost a
// cache miss at every step of a lookup there, this one costs about one.

#include "batch/undo/HugePageAllocator.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class ItemStateSet {
public:
    void Insert(std::uint64_t device, std::uint64_t inode, std::int64_t changed)
    {
        if ((count_ + 1) * 2 > slots_.size())
            Grow();
        Slot& slot = slots_[IndexOf(device, inode, changed)];
        if (!slot.used) {
            slot = {device, inode, changed, true};
            ++count_;
        }
    }

    // Room for `more` states beyond those held, made at once: a run that knows its count of rows
    // does not grow the table step by step (each step a new table to touch page by page).
    void Reserve(std::size_t more)
    {
        std::size_t size = slots_.empty() ? 64 : slots_.size();
        while ((count_ + more) * 2 > size)
            size *= 2;
        if (size > slots_.size())
            Rehash(size);
    }

    bool Contains(std::uint64_t device, std::uint64_t inode, std::int64_t changed) const
    {
        return !slots_.empty() && slots_[IndexOf(device, inode, changed)].used;
    }

private:
    struct Slot {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t changed = 0;
        bool used = false;
    };

    static std::uint64_t Hash(std::uint64_t device, std::uint64_t inode, std::int64_t changed)
    {
        // The finaliser of splitmix64 over the three: neighbouring inodes and close times spread.
        std::uint64_t h = inode * 0x9E3779B97F4A7C15ULL ^ device ^
                          static_cast<std::uint64_t>(changed) * 0xC2B2AE3D27D4EB4FULL;
        h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ULL;
        h = (h ^ (h >> 27)) * 0x94D049BB133111EBULL;
        return h ^ (h >> 31);
    }

    // The slot that holds the state, or the free slot where it would go (linear probing; the table
    // is never more than half full, so a free slot is always found).
    std::size_t IndexOf(std::uint64_t device, std::uint64_t inode, std::int64_t changed) const
    {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = Hash(device, inode, changed) & mask;; i = (i + 1) & mask) {
            const Slot& slot = slots_[i];
            if (!slot.used || (slot.inode == inode && slot.changed == changed && slot.device == device))
                return i;
        }
    }

    void Grow() { Rehash(slots_.empty() ? 64 : slots_.size() * 2); }

    void Rehash(std::size_t size)
    {
        // A table of half a huge page or more takes a whole one: its lookups, each at a random
        // place, then seldom miss the TLB, and its first writes take one page fault.
        constexpr std::size_t kSlotsOnHugePage = huge_pages::kHugePage / sizeof(Slot);
        if (size * 2 >= kSlotsOnHugePage && size < kSlotsOnHugePage)
            size = kSlotsOnHugePage;
        Slots old(size);
        old.swap(slots_);
        for (const Slot& slot : old)
            if (slot.used)
                slots_[IndexOf(slot.device, slot.inode, slot.changed)] = slot;
    }

    // A power of two in size; a large table on huge pages (a lookup is then rarely a TLB miss).
    using Slots = std::vector<Slot, HugePageAllocator<Slot>>;
    Slots slots_;
    std::size_t count_ = 0;
};
