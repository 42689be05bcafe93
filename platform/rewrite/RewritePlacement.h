#pragma once
// The last step of a rewrite (platform/rewrite/SafeRewrite.h): a complete new file takes the place
// of the file it rewrites, by a rename for a file with one name, in place for a file with several
// hard links. Shared by SafeRewrite and RewriteTogether.

#include "platform/DirectoryEnumerator.h"
#include "platform/rewrite/SafeRewrite.h"

#include <sys/stat.h>

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

// What PlaceRewrite puts where.
struct PlacementRequest {
    const RewriteTarget& target;
    // The complete new file, handed over: it is closed and its name gone afterwards either way.
    int newFd = -1;
    std::string newPath;
    std::uint64_t newSize = 0;
    bool keepOriginal = false;    // the old bytes stay under a kept name (PlacementResult::keptPath)
    bool newFileHasMode = false;  // the new file was made with the target's permissions already
    bool wantOldBytesFd = false;  // PlacementResult::oldBytesFd
    bool wantPlaced = false;      // PlacementResult::placed
    // When given (access, then modification): the times the content goes in place with.
    const struct timespec* times = nullptr;
};

struct PlacementResult {
    int error = 0;  // 0, or the errno with `problem` set, the target left as it was
    RewriteProblem problem = RewriteProblem::None;
    std::string keptPath;  // with keepOriginal and no error: where the old bytes are
    // With wantOldBytesFd: a descriptor that still reads the old bytes where the target's own no
    // longer does (a rewrite in place; -1 otherwise), for the caller to close.
    int oldBytesFd = -1;
    // With wantPlaced: the new file's status once it is in place by a rename (st_ino 0 otherwise),
    // and what a list row shows of it, from the same look.
    struct stat placed {};
    std::optional<platform::EntryStatus> placedEntry;
    // The old file had user extended attributes, which the new one was given (false: the new file
    // placed by a rename has none).
    bool userXattrsCopied = false;
    bool timesSet = false;  // the request's times could be set
    // Where the old bytes are kept under a visible name after a write in place that another
    // program's write stopped half way (the file then stays as it is; empty otherwise).
    std::string visibleOldBytes;
};

PlacementResult PlaceRewrite(PlacementRequest request);

// The steps of a placement by rename (a file with one name), for a caller that makes the calls of
// many placements together (platform/rewrite/RewriteBatch.h). In order: ReadyForRename; the new
// file's fsync; SwapIntoPlace's steps (GuardedSwap.h); KeepOldAfterSwap, then the removal of the
// path it gives back (when not empty); a look at the open new file (statx, basic fields and birth
// time) where PlacedStatusWanted, given to SettlePlacedFile; the new file closed (newFd then -1).
// A placement that fails on the way goes to EndPlacement at once, one that succeeds after.
//
// The new file takes the old one's times (where the request gives them), owner and group, user
// extended attributes and mode. 0 or the errno (`result.problem` told). `ownerToCheckAfter`: the
// group a folder hands down is seen only once the file is in place, by the look.
int ReadyForRename(PlacementRequest& request, PlacementResult& result, bool& timesSet,
                   bool& ownerToCheckAfter);
// After the swap (`oldAt` naming what came out): keeps the old file under a kept name where the
// request asks; returns the path to remove (empty when none).
std::string KeepOldAfterSwap(PlacementRequest& request, PlacementResult& result, std::string oldAt);
bool PlacedStatusWanted(const PlacementRequest& request, bool ownerToCheckAfter);
// Mends the group where the folder gave another, and fills result.placed from the look (null where
// there was none, or it failed).
void SettlePlacedFile(PlacementRequest& request, PlacementResult& result, bool ownerToCheckAfter,
                      const struct statx* answer);
// The end of every placement: what is left of the new file closed and removed, the error and
// whether the times were set into the result.
void EndPlacement(PlacementRequest& request, PlacementResult& result, int error, bool timesDone);

void ReachRewriteStep(RewriteStep step);

// The RewriteTogether that lives on this thread, if any.
RewriteTogether*& CurrentRewriteTogether();
