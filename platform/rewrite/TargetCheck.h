#pragma once
// Whether the file a rewrite opened is still the one its name leads to, as it was: the looks that
// the change of names (GuardedSwap.h) and the placement (RewritePlacement.h) take before they act.

#include "platform/rewrite/SafeRewrite.h"

#include <sys/stat.h>

// Whether the target is still the file that was opened, with the size, modification and change
// times it had when it was opened (updates nothing).
bool TargetUnchanged(const RewriteTarget& target);
// The same, told by a look at the target's name (lstat) taken already.
bool NameShowsTargetUnchanged(const struct stat& named, const RewriteTarget& target);

bool SameInode(const struct stat& a, const struct stat& b);
