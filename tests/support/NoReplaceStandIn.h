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

// While it lives, the program's hard links meet a file system without them (platform/RenameAt.h).
class NoHardLinksStandIn {
public:
    NoHardLinksStandIn() { platform::SetNoHardLinksStandIn(true); }
    ~NoHardLinksStandIn() { platform::SetNoHardLinksStandIn(false); }
    NoHardLinksStandIn(const NoHardLinksStandIn&) = delete;
    NoHardLinksStandIn& operator=(const NoHardLinksStandIn&) = delete;
};
