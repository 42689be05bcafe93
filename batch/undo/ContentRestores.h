#pragma once
// The content changes of one run (文本, 快捷) given back side by side: each restore is a file's old
// bytes written back through a new file, mostly system calls, so a few workers
// (platform/rewrite/RewriteWorkers.h) keep several files going while the undo's thread records the outcomes,
// newest change first as ever. On a single core there are no workers: the undo's thread restores the
// changes itself, one after the other. A restore of a file that a newer change's restore is still writing
// waits for it, so the changes of one file (a file listed twice, two hard links) come back one after the
// other, newest first.

#include "batch/run/RunProgress.h"
#include "batch/undo/RestoredStatus.h"
#include "batch/undo/UndoRecord.h"

#include <map>
#include <string>
#include <vector>

// Gives back changes[i] for each i, newest (the last) first; restored[i] tells whether it was,
// statuses[i] what the restore saw of the file it left, where that is the file as it stays. A
// failure goes to the progress's list under the change's path, a restored row's note (its times
// were set back) into `notes` under its file. A stop leaves the changes not yet begun.
void RestoreContentsSideBySide(const std::vector<ContentUndoEntry>& changes, std::vector<bool>& restored,
                               RestoredStatuses& statuses, RunProgress& progress,
                               std::map<std::string, Text>& notes);
void RestoreContentsSideBySide(const std::vector<ShortcutUndoEntry>& changes, std::vector<bool>& restored,
                               RestoredStatuses& statuses, RunProgress& progress,
                               std::map<std::string, Text>& notes);
