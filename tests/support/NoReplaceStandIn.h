#pragma once
// While it lives, the program's renames that never replace meet a file system without
// RENAME_NOREPLACE (platform/RenameAt.h): for tests where no FUSE file system can be mounted.

#include "platform/RenameAt.h"

class NoReplaceStandIn {
public:
    NoReplaceStandIn() { platform::SetNoReplaceStandIn(true); }
    ~NoReplaceStandIn() { platform::SetNoReplaceStandIn(false); }
    NoReplaceStandIn(const NoReplaceStandIn&) = delete;
    NoReplaceStandIn& operator=(const NoReplaceStandIn&) = delete;
};
