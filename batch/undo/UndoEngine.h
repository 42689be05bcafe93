#pragma once
// Reversing one entry of the undo history. The undo runs like a shown batch run on the UI
// thread: it claims the run, shows progress, replays the entry's changes newest first (so that
// chains such as a->b, b->c and swaps come back), lists every restored item in the file list in
// the order of the run, removes the folders the run created when they are empty, and summarises
// failures.
//
// The entry leaves the history; what could not be restored (failed, or not reached after the
// stop button) stays in it as an entry of its own, so it can be undone later. The undo button
// passes by an entry that an undo failed on (UndoHistoryList::NewestForUndoButton): the undo viewer
// undoes it.

#include "batch/run/FileListAccess.h"
#include "batch/undo/UndoRecord.h"

#include <cstddef>

class BatchServices;

// Undoes entry `entry` of the services' history (0 means entry 1, the newest). False only when the
// history is empty (or has no such entry); true otherwise, also when the claim was refused.
bool UndoBatchRun(BatchServices& services, std::size_t entry, FileListAccess& list);

// The toolbar's undo button: undoes the newest entry that no failed undo left, or says that there
// is none, or that the newest executed run recorded nothing to undo (it never reaches past that
// run to an older one).
void UndoNewestRun(BatchServices& services, FileListAccess& list);
Text NewestRunNotUndoableMessage();
