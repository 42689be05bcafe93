#pragma once
// A read lease on an open file (fcntl F_SETLEASE): while it is held, the kernel tells whether any
// other process opens the file for writing. The rewrite takes one on the file it is about to
// replace (platform/rewrite/GuardedSwap.h). A write lease, which a write in place takes
// (platform/rewrite/InPlaceGuard.h), can be had only while the holder's descriptor is the file's
// one opening anywhere; another process's opening then waits until it is let go.
//
// When another process opens a leased file for writing, the kernel signals the lease's holder,
// with SIGIO unless told another signal, and SIGIO ends a process by default. The program sees a
// break by asking, never by the signal: IgnoreLeaseBreakSignal, called once at start-up, ignores
// SIGIO for the whole process where it is left at its default (nothing in the program uses it).
// Where it was not called, or where SIGIO has a handler, each lease is told to signal SIGURG
// instead, which is ignored by default and which nothing here uses either.

namespace platform {

// Sets SIGIO to ignored where it is at its default; once, at start-up, before any lease is taken.
void IgnoreLeaseBreakSignal();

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
    // The lease is let go with the file's last descriptor rather than when this object goes: one
    // call less where that descriptor is closed soon after, as when the file has just left its name
    // (nobody waits on a lease of a file no name leads to).
    void LeaveToClose() { state_ = State::Unavailable; }

private:
    int fd_;
    State state_ = State::Unavailable;
};

// A write lease on a descriptor open for reading and writing. While it is unbroken nobody else
// has opened the file; an opening for reading breaks it on the way to a read lease, which still
// keeps every writer waiting. On FUSE and network file systems it sees only the openings made
// through this machine's kernel.
class WriteLease {
public:
    explicit WriteLease(int fd);
    ~WriteLease();
    WriteLease(const WriteLease&) = delete;
    WriteLease& operator=(const WriteLease&) = delete;
    bool held() const { return held_; }
    // Held, and no other process may have written the file since it was taken: none has got
    // past an opening for writing (such an opening waits until the lease is let go).
    bool KeepsWritersOut() const;
    void Release();

private:
    int fd_;
    bool held_ = false;
};

}  // namespace platform
