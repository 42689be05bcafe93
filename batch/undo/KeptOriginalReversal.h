#pragma once
// The reversal of a file rewritten whole whose old file was kept aside (KeptOriginalUndoEntry):
// only a file still as the run left it gets its old bytes back. A file with one name gets the old
// file itself back (its bytes, mode, times and attributes); a file with several hard links gets the
// bytes and times in place, so that every name sees them.

#include "batch/run/RunProgress.h"
#include "batch/undo/UndoRecord.h"

// False, naming the file and why, when it was left as it is.
bool ReverseKeptOriginal(const KeptOriginalUndoEntry& entry, RunProgress& progress);
