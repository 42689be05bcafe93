#pragma once
// Reversing one entry of the undo history. The undo runs like a shown batch run on the UI
// thread: it claims the run, shows progress, replays the entry's changes newest first (so that
// chains such as a->b, b->c and swaps come back), lists every restored item in the file list in
// the order of the run, removes the folders the run created when they are empty, and summarises
// failures.
//
// The entry leaves the history; what could not be restored (failed, or not reached after the
// stop button) stays in it as an entry of its own, so it can be undone later.

#include "batch/run/BatchRun.h"
#include "batch/run/FileListAccess.h"
#include "batch/undo/UndoRecord.h"

#include <cstddef>
#include <functional>

// Undoes entry `entry` of the history (0 means entry 1, the newest). False only when the
// history is empty (or has no such entry); true otherwise, also when the claim was refused.
bool UndoBatchRun(std::size_t entry, FileListAccess& list);

// The reversal of one element of a kind that later columns add (contents, times, attributes,
// shortcuts, splits, merges, images): reverses element `index` of the record's list of that
// kind, adds the restored items to the list, and returns whether it was restored.
using UndoReverser = std::function<bool(const UndoRecord& record, std::size_t index, BatchRun& run)>;
void RegisterUndoReverser(UndoKind kind, UndoReverser reverser);

// The toolbar's undo button: undoes the newest entry, or says that there is none.
void UndoNewestRun(FileListAccess& list);
