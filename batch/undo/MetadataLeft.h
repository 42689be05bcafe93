#pragma once
// What a 时间 or 属性 run left of an item, so that its undo puts the old times or attributes back
// only while the item still has what the run gave it. Content changes do not matter here: undo of
// a time or attribute change touches no byte. The item is known by its inode; a later content
// run and its undo (newest first) give the file new inodes, which our own restores lead to from
// the recorded one (OwnChangesLeadFromItem), so the older change is still undone there.

#include "core/text/Text.h"
#include "platform/FileAttributes.h"

#include <sys/stat.h>

#include <cstdint>
#include <string>

// The item (its inode) and the modified time it had after a time change; inode 0: nothing
// recorded, undo acts as before. Taking it notes that restores must be noted from now on.
struct TimeLeft {
    std::uint64_t inode = 0;
    std::int64_t modified = 0;  // nanoseconds since 1970
};

TimeLeft TimeLeftOf(const struct stat& status);
// The same from the file's inode and the modified time it is known to have (what a set wrote,
// where the file system keeps it exactly), without reading it again.
TimeLeft TimeLeftKnown(std::uint64_t inode, const struct timespec& modified);

// Empty while the item at `fsPath` (a final link followed) is the one the run left with the
// modified time it left; otherwise why undo must leave it (文件不存在, 文件时间已被改动).
Text TimesLeftChange(const std::string& fsPath, const TimeLeft& left);

// The item and its attributes (permission bits, owner, user.DOSATTRIB) after an attribute change.
struct AttributeLeft {
    bool recorded = false;  // false: nothing known, undo acts as before
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint32_t owner = 0;
    std::uint32_t group = 0;
    platform::AttributeState state = {};
};

AttributeLeft RecordAttributesLeft(const std::string& fsPath);

// Empty while the item at `fsPath` (a final link followed) has the attributes the run left;
// otherwise why undo must leave it (文件不存在, 文件属性已被改动).
Text AttributesLeftChange(const std::string& fsPath, const AttributeLeft& left);
