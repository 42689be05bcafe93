#pragma once
// The rows of the items that an undo restored, listed in the order of the run (the undo replays
// it newest first) in one insertion (100,000 single insertions cost a shown view about as much
// as the renames themselves). They are read from the record as the list takes them: a million
// restored renames wait as an index each, not as a copy of their paths.

#include "batch/run/FileListAccess.h"
#include "batch/undo/RestoredStatus.h"
#include "batch/undo/UndoRecord.h"

#include <vector>

// Lists the items of the record's changes that were restored (restored[i] for change i): an item
// renamed back under its old name, an item moved back at its old path. A change with statuses[i]
// (when statuses has an entry for it) shows its file as the undo saw it, without reading it.
void ListRestoredItems(const UndoRecord& record, const std::vector<bool>& restored,
                       const RestoredStatuses& statuses, FileListAccess& list);
