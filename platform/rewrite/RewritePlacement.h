#pragma once
// The last step of a rewrite (platform/rewrite/SafeRewrite.h): a complete new file takes the place of the
// file it rewrites, by a rename for a file with one name, in place for a file with several hard
// links. Shared by SafeRewrite and RewriteTogether.

#include "platform/rewrite/SafeRewrite.h"

#include <cstdint>
#include <string>

// Puts the new file (open as newFd, named newPath) in the target's place. Returns 0, or the errno
// with `problem` set, the target left as it was. The new file is closed and its name gone either
// way (newFd -1, newPath empty). With keepOriginal, keptPath names the old bytes afterwards.
// oldBytesFd, when given, receives a descriptor that still reads the old bytes where the target's
// own no longer does (a rewrite in place; -1 otherwise), for the caller to close.
// newFileHasMode: the new file was made with the target's permissions already. placed, when
// given, receives the new file's status once it is in place by a rename (st_ino 0 otherwise).
// times, when given (access, then modification), are the ones the content goes in place with;
// timesSet then tells whether they could be set. visibleOldBytes, when given, receives where the
// old bytes are kept under a visible name after a write in place that another program's write
// stopped half way (the file then stays as it is; empty otherwise).
int PlaceRewrite(const RewriteTarget& target, int& newFd, std::string& newPath, std::uint64_t newSize,
                 bool keepOriginal, std::string& keptPath, RewriteProblem& problem, int* oldBytesFd = nullptr,
                 bool newFileHasMode = false, struct stat* placed = nullptr,
                 const struct timespec* times = nullptr, bool* timesSet = nullptr,
                 std::string* visibleOldBytes = nullptr);

// Whether the target is still the file that was opened, with the size, modification and change
// times it had when it was opened (updates nothing).
bool TargetUnchanged(const RewriteTarget& target);

void ReachRewriteStep(RewriteStep step);

bool SameInode(const struct stat& a, const struct stat& b);

// The RewriteTogether that lives on this thread, if any.
RewriteTogether*& CurrentRewriteTogether();
