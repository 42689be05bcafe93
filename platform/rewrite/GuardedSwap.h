#pragma once
// The moment a new file takes a file's name (platform/rewrite/RewritePlacement.h), guarded so that
// nothing another program writes meanwhile is lost without the rewrite failing:
// - a read lease on the old file, where the file system grants one, tells whether any other
//   process holds the file open for writing (then it cannot be had) or opened it for writing while
//   the lease was held (the lease breaks; that opener waits until the lease is let go);
// - the file's status, ctime included, is compared right before the names change;
// - the names are exchanged in one step (RENAME_EXCHANGE), so that what comes out is checked to
//   be the old file, unwritten; otherwise the names are exchanged back.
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

// A read lease on an open file for as long as the object lives (platform/rewrite/GuardedSwap.cpp).
class ReadLease {
public:
    enum class State { Held, WriterOpen, Unavailable };
    explicit ReadLease(int fd);
    ~ReadLease();
    ReadLease(const ReadLease&) = delete;
    ReadLease& operator=(const ReadLease&) = delete;
    State state() const { return state_; }
    // Held and not broken: no other process has opened the file for writing since it was taken.
    bool Unbroken() const;

private:
    int fd_;
    State state_ = State::Unavailable;
};
