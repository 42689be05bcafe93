#pragma once
// The writes of a rewrite in place (a file with several hard links, platform/rewrite/RewritePlacement.h),
// each made only where the file holds exactly what this process knows it holds: at the start its old
// bytes (the private copy the rewrite made of them), later what this process wrote over them. The
// file's times tell nothing here, as the write moves them itself; the bytes are compared instead:
// - before the first byte is written, the file's size and times are still those of its opening
//   (nothing of this process's has moved them yet), so an earlier write anywhere leaves it whole;
// - before each piece is written, the bytes it replaces are read from the file and compared with
//   what they should be, so another program's write ahead of the write in place stops it;
// - Intact() compares the whole file, so a write into a part written already is seen at the end;
// - a write lease (platform/FileLease.h), where it can be had, keeps any other opener waiting until
//   the write is done or stopped: a writer that opens the file meanwhile breaks it, which stops the
//   write before its next chunk, and writes only after it. It can be had where this process's own
//   opening is the file's only one: the rewrite's reading descriptor shares the writing one for the
//   while, and gets a reading-only opening back at Release().
// Without a lease (another program has the file open, a file of another user, a file system that
// keeps none), a write that lands between the comparison of a piece and its write, or between the
// last comparison and the cut of the file, is written over or cut: a window of microseconds per piece.
// On FUSE and network file systems a lease sees only the openings of this machine; a write made
// elsewhere is seen by the comparisons alone, as far as the file system shows it to this machine.

#include "platform/FileLease.h"
#include "platform/rewrite/SafeRewrite.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class InPlaceGuard {
public:
    // `out`: the target open for reading and writing; `oldBytes`: this process's copy of what the
    // file holds now (read at the same places).
    InPlaceGuard(const RewriteTarget& target, int out, int oldBytes);
    // The same where the file holds `newBytes`' bytes up to `newEnd` and `oldBytes`' after them, as
    // a write in place that was stopped leaves it: the next start gives such a file its old bytes back.
    InPlaceGuard(const RewriteTarget& target, int out, int newBytes, std::uint64_t newEnd, int oldBytes);
    ~InPlaceGuard();
    InPlaceGuard(const InPlaceGuard&) = delete;
    InPlaceGuard& operator=(const InPlaceGuard&) = delete;

    // Before the first write: the file is still as the rewrite opened it (size, modification and
    // change times, which nothing of this process has moved yet), and its name leads to it.
    bool UnchangedSinceOpening() const;
    // Writes what `from` holds in [begin, end) over the same places of the file, a chunk at a time
    // (`beforeChunk` called before each). 0; EBUSY where the file did not hold what it should, which
    // stops the write (nothing more is written); or the errno.
    int Write(int from, std::uint64_t begin, std::uint64_t end,
              const std::function<void()>& beforeChunk = {});
    // Cuts the file to `size` (no larger than it is) where the bytes it drops are what they should
    // be. 0, EBUSY or the errno.
    int Cut(std::uint64_t size);
    // The whole file holds what this process knows it holds.
    bool Intact();
    // Some byte of this process's went into the file (or the file was cut).
    bool touched() const { return touched_; }
    bool leased() const { return lease_.held(); }
    // Lets go of the lease; the reading descriptor gets a reading-only opening of the file back.
    void Release();

private:
    // Where the bytes that should be in the file at [begin, end) are: the same places of `fd`.
    struct Stretch {
        std::uint64_t begin = 0, end = 0;
        int fd = -1;
    };
    // The lease unbroken (where held), the file's size the one this process left, its name still
    // leading to it.
    bool LooksAsLeft() const;
    // Reads what should be at [begin, end) into `into` (bytes up to the file's size).
    bool ReadExpected(std::uint64_t begin, std::uint64_t end, char* into) const;
    // The file holds at [begin, end) exactly `expected`; where the range reaches past the size
    // this process left, nothing is there yet.
    bool Holds(std::uint64_t begin, std::uint64_t end, const char* expected);
    void Assign(std::uint64_t begin, std::uint64_t end, int fd);

    const RewriteTarget& target_;
    int out_;
    bool shared_ = false;  // the reading descriptor shares `out_`'s opening
    platform::WriteLease lease_;
    std::vector<Stretch> stretches_;  // in order, covering [0, size_)
    std::uint64_t size_ = 0;
    bool touched_ = false;
    std::vector<char> fileBytes_;
};
