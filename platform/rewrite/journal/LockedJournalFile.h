#pragma once
// Making a process's journal file (platform/rewrite/journal/WorkFileJournal.h) so that no start-up cleanup of
// another copy (platform/rewrite/journal/LeftoverCleanup.h) ever takes it: the cleanup removes a journal
// whose lock it can take, so the journal must hold its lock from the moment its name can be seen.

#include <string>

namespace platform {

// Makes the file `name` in the folder open as `folderFd`, locked for writing (an open file
// description lock) before it gets its name: as an unnamed file in that folder, locked, then
// linked to its name. Where the file system has no unnamed files, by a hidden name (below).
// Returns its descriptor (read and write, appending, close-on-exec); -1 with errno set when it
// cannot be made or locked (a journal without its lock would look like an ended process's).
int CreateLockedJournalFile(int folderFd, const std::string& name);

// The same by the hidden name "." + `name`, locked, then renamed to `name`. The hidden file can be
// seen unlocked for a moment, and a cleanup takes such a file (it is also what a copy killed while
// making it leaves); then it is made again, so that the caller still ends with its journal.
int CreateLockedJournalFileByHiddenName(int folderFd, const std::string& name);

}  // namespace platform
