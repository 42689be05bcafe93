#pragma once
// The next start's answer to an in-place rewrite (a file with several hard links) whose process was
// killed before the write completed (platform/rewrite/journal/LeftoverCleanup.h). The file is given its old
// bytes back when what it holds is provably this process's own doing: its old bytes with a beginning of the
// new ones written over them, or the whole new bytes, in the inode the journal noted. Anything else is
// someone else's change, which stays; the old bytes then move to a visible name beside the file, where the
// user finds them. They go back as a write in place goes (platform/rewrite/InPlaceGuard.h): a chunk only
// where the file still holds what it did, under a write lease where one can be had, so a write another
// program makes meanwhile stops the putting back and stays.

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// A target's state as the journal noted it before the first byte was written.
struct NotedTarget {
    unsigned long long dev = 0, ino = 0;
};

enum class InPlaceOutcome {
    NothingToDo,     // no byte was written, or the file is gone
    Restored,        // the old bytes are back
    ChangedByOther,  // someone else changed the file since: it stays; the old bytes are visible
    NotRestored,     // the file could not be given its old bytes (error): they are visible
};

struct InPlaceResult {
    InPlaceOutcome outcome = InPlaceOutcome::NothingToDo;
    int error = 0;        // NotRestored: why; 0 when the file's content could not be told
    std::string visible;  // where the old bytes are now (ChangedByOther, NotRestored)
};

// `kept` holds the old bytes, `newFile` the new ones (empty when the journal named none).
InPlaceResult FinishInPlace(const std::string& kept, const std::string& target, const std::string& newFile,
                            const NotedTarget* noted);

// Moves the old bytes of `file` from their hidden working name `kept` to "name（改写前）.ext" beside
// it (a number added where that is taken); returns where they are now (`kept` when no visible
// name could be had).
std::string MakeOldBytesVisible(const std::string& kept, const std::string& file);

// Where the new bytes end in `target` (0: nothing of them; the target's size: them alone) when it
// holds what a write of `newer` from its start over `older` can leave at any moment: older with a
// beginning of newer over it, or newer whole; none when it holds anything else. All three read
// from their start.
std::optional<std::uint64_t> NewBytesEnd(int target, int older, int newer);

}  // namespace platform
