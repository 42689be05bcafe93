#pragma once
// Reading the entries of one folder and the status of an entry, for the file list and every
// other walk over local folders. Names stay the real bytes of the file system here; turning them
// into Text is the caller's business.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace platform {

struct DirEntry {
    std::string name;     // the real bytes of the name; never "." or ".."
    bool isDir = false;   // a folder, or a link to one
    bool isLink = false;  // a symbolic link (to a folder or not)
};

// An open folder: its entries and a handle for statting them without resolving the folder's
// path again. The handle closes with the object.
class DirectoryReader {
public:
    DirectoryReader() = default;
    ~DirectoryReader();
    DirectoryReader(const DirectoryReader&) = delete;
    DirectoryReader& operator=(const DirectoryReader&) = delete;

    // Opens the folder; false when it does not exist or cannot be read.
    bool Open(const std::string& folder);
    // Every entry but the program's own working files (platform/rewrite/journal/WorkFileJournal.h), in the
    // order of their names with ASCII letters compared without case, so that a listing comes out the same on
    // every run.
    std::vector<DirEntry> ReadAll();
    int Handle() const { return fd_; }
    void Close();

private:
    int fd_ = -1;
};

// What the list shows of an item.
struct EntryStatus {
    int64_t size = 0;   // bytes; 0 for folders
    uint32_t mode = 0;  // st_mode
    bool isDir = false;
    int64_t created = 0;  // seconds since the epoch: the birth time, or the status change time
    int64_t modified = 0;
    int64_t accessed = 0;
};

// The status of an entry of an open folder (links followed; a broken link reports itself).
std::optional<EntryStatus> StatEntry(int folderHandle, const std::string& name);
// The same for a whole path.
std::optional<EntryStatus> StatPath(const std::string& path);
// The same for an open file `fd` from its statx answer (basic fields and birth time) read already,
// with what fstat would give into `status`: one look where a caller needs both (a rewrite that has
// just put a file in place, and the row that shows it).
std::optional<EntryStatus> OpenFileStatusFrom(const struct statx& answer, int fd, struct stat& status);

// Orders names the way ReadAll does.
bool NameOrderLess(const std::string& a, const std::string& b);

}  // namespace platform
