#pragma once
// The copies of old bytes that a start left under a visible name beside their file
// (platform/rewrite/journal/InPlaceRecovery.h), remembered in the journal folder so that every later start
// names them again until the user has moved or removed them. One small record file per copy, named by the
// copy's inode, so that two starts at once never lose each other's records.

#include <string>
#include <vector>

namespace platform {

struct KeptCopyRecord {
    std::string copy;
    std::string file;
};

// Remembers a copy; `journalFolder` is the open journal folder.
void RecordKeptCopy(int journalFolder, const std::string& copy, const std::string& file);

// The remembered copies that are still where they were left (the same inode); the records of the
// others are dropped. Records that are not the user's own, private files are ignored.
std::vector<KeptCopyRecord> KeptCopiesStillThere(int journalFolder);

}  // namespace platform
