#pragma once
// The moment a new file takes a file's name (platform/rewrite/RewritePlacement.h), guarded so that
// nothing another program writes meanwhile is lost without the rewrite failing:
// - a read lease on the old file (platform/FileLease.h), where the file system grants one, tells
//   whether any other process holds the file open for writing (then it cannot be had) or opened it
//   for writing while the lease was held (the lease breaks; that opener waits until the lease is
//   let go);
// - the file's status, ctime included, is compared right before the names change;
// - the names are exchanged in one step (platform::ExchangeNames), so that what comes out is
//   checked to be the old file, unwritten; otherwise the names are exchanged back.
// A file system without exchange gets the check and a plain rename; the window between them then
// stays open.

#include "platform/rewrite/SafeRewrite.h"

#include <string>

// Puts the file at `newPath` in the target's place. Returns 0 with `oldAt` naming the old file
// afterwards (a working name in the same folder; empty where a plain rename had to drop it, which
// happens only where no hard link can be made and `keepOld` is false); else the errno with
// `problem` set, the target's name holding what it held (in the rare case that the names cannot
// be exchanged back, `oldAt` names what came out, which is then left where it is).
int SwapIntoPlace(const RewriteTarget& target, const std::string& newPath, bool keepOld, std::string& oldAt,
                  RewriteProblem& problem);
