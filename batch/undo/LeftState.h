#pragma once
// What a run left at a path, so that undo acts only on what is still exactly that.
//
// A run records the state of each item it wrote or changed once it has done so (RecordLeftState);
// before undo removes, replaces or writes back that item it asks whether the item is still what
// the run left (LeftStateChange). Anything the user changed since (new content, a new time, a link
// or another file in its place, the item gone) is left alone and named with the reason.

#include "core/text/Text.h"
#include "platform/FileTimes.h"

#include <cstdint>
#include <optional>
#include <string>

struct LeftState {
    bool recorded = false;  // false: nothing known, the check lets undo act as before
    bool exists = false;
    std::uint32_t type = 0;  // the S_IFMT bits: a link in place of a file is a change
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::optional<std::uint64_t> digest;  // of the bytes of a small regular file
};

// The state of the item at `fsPath` now, without following a final symbolic link.
LeftState RecordLeftState(const std::string& fsPath);

// Empty when the item at `fsPath` is still what `left` describes (or nothing was recorded);
// otherwise why undo must leave it: 文件不存在 (gone) or 文件已被改动 (changed, or another item
// took its place).
Text LeftStateChange(const std::string& fsPath, const LeftState& left);

// The modification and access times of the file at `fsPath` (a final link is followed); nothing
// when they cannot be read. Taken before a run changes a file's content, so that undo gives them
// back with the bytes.
std::optional<platform::ExactFileTimes> ReadTimesBefore(const std::string& fsPath);
