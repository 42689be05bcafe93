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

#include "platform/FileLease.h"
#include "platform/rewrite/SafeRewrite.h"

#include <sys/stat.h>

#include <string>

// Puts the file at `newPath` in the target's place. Returns 0 with `oldAt` naming the old file
// afterwards (a working name in the same folder; empty where a plain rename had to drop it, which
// happens only where no hard link can be made and `keepOld` is false); else the errno with
// `problem` set, the target's name holding what it held (in the rare case that the names cannot
// be exchanged back, `oldAt` names what came out, which is then left where it is).
int SwapIntoPlace(const RewriteTarget& target, const std::string& newPath, bool keepOld, std::string& oldAt,
                  RewriteProblem& problem);

// The steps of SwapIntoPlace, for a caller that makes the looks and the exchange of many files
// together (platform/rewrite/RewriteBatch.h). Each file goes through them in this order: its lease
// taken (RefuseWhileWriterOpen where another program holds it open for writing), TargetUnchanged's
// look, the exchange (RenameKeepingOld where the file system has none), OldFileCameOut on a look at
// the new file's former name, and SwapBack where that says no.
int RefuseWhileWriterOpen(const RewriteTarget& target, RewriteProblem& problem);
// Whether the file that came out of the exchange (`cameOut`, the look at the new file's former
// name; null where that look failed) is the old file, unwritten since it was opened. A held lease
// that is still unbroken tells the latter: it was taken before the last look at the file, and any
// opening for writing since breaks it. Without one, size and modification time tell (the ctime is
// the exchange's own now).
bool OldFileCameOut(const RewriteTarget& target, const struct stat* cameOut,
                    const platform::ReadLease& lease);
// No exchange here: a second name keeps the old file through a plain rename.
int RenameKeepingOld(const RewriteTarget& target, const std::string& newPath, bool keepOld,
                     std::string& oldAt, RewriteProblem& problem, const platform::ReadLease& lease);
// Another file had taken the name, or the old one was written: it goes back to its name. EBUSY, or
// the errno where that fails (`oldAt` then names what came out, which is not removed).
int SwapBack(const RewriteTarget& target, const std::string& newPath, std::string& oldAt,
             RewriteProblem& problem);
