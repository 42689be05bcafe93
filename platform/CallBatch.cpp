#include "platform/CallBatch.h"

#include "platform/RenameAt.h"

#include <liburing.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <bitset>
#include <cerrno>

namespace platform {

namespace {

// Calls made in one submission: a caller's batches are smaller, and a bigger ring only takes more
// locked memory.
constexpr unsigned kRingEntries = 64;
constexpr unsigned kStatusMask = STATX_BASIC_STATS | STATX_BTIME;

int ErrnoOf(int result)
{
    return result == 0 ? 0 : (errno ? errno : EIO);
}

void CallOne(BatchedCall& call)
{
    errno = 0;
    switch (call.kind) {
        case BatchedCall::Kind::Fsync:
            call.error = ErrnoOf(::fsync(call.fd));
            return;
        case BatchedCall::Kind::Status:
            call.error = ErrnoOf(::statx(call.fd, call.path, call.flags, kStatusMask, &call.status));
            return;
        case BatchedCall::Kind::Exchange:
            call.error = ErrnoOf(::renameat2(AT_FDCWD, call.path, AT_FDCWD, call.otherPath, RENAME_EXCHANGE));
            return;
        case BatchedCall::Kind::Rename:
            call.error =
                RenameAt(call.fd, call.path, call.fd, call.otherPath, static_cast<unsigned>(call.flags));
            return;
        case BatchedCall::Kind::Unlink:
            call.error = ErrnoOf(::unlinkat(AT_FDCWD, call.path, 0));
            return;
        case BatchedCall::Kind::Close:
            // Linux lets the descriptor go also when close reports an error: it is never closed twice.
            call.error = ErrnoOf(::close(call.fd));
            return;
        case BatchedCall::Kind::Open: {
            const int fd = ::openat(AT_FDCWD, call.path, call.flags);
            call.result = fd;
            call.error = fd >= 0 ? 0 : ErrnoOf(-1);
            return;
        }
        case BatchedCall::Kind::Read: {
            ssize_t n = 0;
            do
                n = ::pread(call.fd, call.buffer, call.length, call.offset);
            while (n < 0 && errno == EINTR);
            call.result = n;
            call.error = n >= 0 ? 0 : ErrnoOf(-1);
            return;
        }
    }
}

void Prepare(io_uring_sqe* entry, BatchedCall& call)
{
    switch (call.kind) {
        case BatchedCall::Kind::Fsync:
            io_uring_prep_fsync(entry, call.fd, 0);
            return;
        case BatchedCall::Kind::Status:
            io_uring_prep_statx(entry, call.fd, call.path, call.flags, kStatusMask, &call.status);
            return;
        case BatchedCall::Kind::Exchange:
            io_uring_prep_renameat(entry, AT_FDCWD, call.path, AT_FDCWD, call.otherPath, RENAME_EXCHANGE);
            return;
        case BatchedCall::Kind::Rename:
            io_uring_prep_renameat(entry, call.fd, call.path, call.fd, call.otherPath,
                                   static_cast<unsigned>(call.flags));
            return;
        case BatchedCall::Kind::Unlink:
            io_uring_prep_unlinkat(entry, AT_FDCWD, call.path, 0);
            return;
        case BatchedCall::Kind::Close:
            io_uring_prep_close(entry, call.fd);
            return;
        case BatchedCall::Kind::Open:
            io_uring_prep_openat(entry, AT_FDCWD, call.path, call.flags, 0);
            return;
        case BatchedCall::Kind::Read:
            io_uring_prep_read(entry, call.fd, call.buffer, static_cast<unsigned>(call.length),
                               static_cast<std::uint64_t>(call.offset));
            return;
    }
}

bool KernelTakesEveryKind(io_uring& ring)
{
    io_uring_probe* probe = io_uring_get_probe_ring(&ring);
    if (!probe)
        return false;
    bool all = true;
    for (const int op : {IORING_OP_FSYNC, IORING_OP_STATX, IORING_OP_RENAMEAT, IORING_OP_UNLINKAT,
                         IORING_OP_CLOSE, IORING_OP_OPENAT, IORING_OP_READ})
        all = all && io_uring_opcode_supported(probe, op);
    io_uring_free_probe(probe);
    return all;
}

}  // namespace

struct CallBatch::Ring {
    io_uring ring{};
};

CallBatch::CallBatch(Way way)
{
    if (way != Way::Ring)
        return;
    auto ring = std::make_unique<Ring>();
    // Fails where io_uring is switched off (kernel.io_uring_disabled) or filtered out (a
    // container's seccomp profile): the calls one by one then.
    if (io_uring_queue_init(kRingEntries, &ring->ring, 0) != 0)
        return;
    if (!KernelTakesEveryKind(ring->ring)) {
        io_uring_queue_exit(&ring->ring);
        return;
    }
    ring_ = std::move(ring);
}

CallBatch::~CallBatch()
{
    if (ring_)
        io_uring_queue_exit(&ring_->ring);
}

CallBatch::Way CallBatch::WayTaken() const
{
    return ring_ ? Way::Ring : Way::SystemCalls;
}

void CallBatch::Run(std::span<BatchedCall> calls, Order order)
{
    std::size_t done = 0;
    // The tests' stand-in for a file system without RENAME_NOREPLACE answers outside the ring,
    // in turn, as the ring would.
    const bool standIn = NoReplaceStandIn();
    while (ring_ && !standIn && done < calls.size()) {
        const std::span<BatchedCall> chunk =
            calls.subspan(done, std::min<std::size_t>(kRingEntries, calls.size() - done));
        io_uring& ring = ring_->ring;
        for (std::size_t k = 0; k < chunk.size(); ++k) {
            io_uring_sqe* entry = io_uring_get_sqe(&ring);  // the ring is empty here: never null
            Prepare(entry, chunk[k]);
            io_uring_sqe_set_data64(entry, k);
            // A hard link holds the next entry back until this one ended, also when it failed;
            // the chunks themselves go one after the other.
            if (order == Order::InTurn && k + 1 < chunk.size())
                io_uring_sqe_set_flags(entry, IOSQE_IO_HARDLINK);
        }
        // The kernel takes each path as it takes the entry; the answers arrive later.
        std::size_t submitted = 0;
        while (submitted < chunk.size()) {
            // The first submission also waits for every answer: one switch into the kernel for the
            // whole chunk where it is taken at once, as it is in practice.
            const int taken = submitted == 0
                                  ? io_uring_submit_and_wait(&ring, static_cast<unsigned>(chunk.size()))
                                  : io_uring_submit(&ring);
            if (taken > 0)
                submitted += static_cast<std::size_t>(taken);
            else if (taken != -EINTR)
                break;
        }
        // Every entry the kernel took is answered before its room is used again.
        std::bitset<kRingEntries> answered;
        std::size_t got = 0;
        while (got < submitted) {
            io_uring_cqe* completion = nullptr;
            const int waited = io_uring_wait_cqe(&ring, &completion);
            if (waited == -EINTR)
                continue;
            if (waited < 0)
                break;
            const auto k = static_cast<std::size_t>(io_uring_cqe_get_data64(completion));
            chunk[k].error = completion->res < 0 ? -completion->res : 0;
            chunk[k].result = completion->res < 0 ? -1 : completion->res;
            answered.set(k);
            io_uring_cqe_seen(&ring, completion);
            ++got;
        }
        done += chunk.size();
        if (submitted == chunk.size() && got == submitted)
            continue;
        // The kernel refused the ring meanwhile: entries it did not take, and what follows, the
        // usual way (never twice: an entry it did not take was not made). Entries it took and did
        // not answer (it never leaves one so) may have acted or may still act, and write into the
        // ring's room: they are answered EINPROGRESS, not made again, and that room is left to them
        // rather than freed.
        for (std::size_t k = submitted; k < chunk.size(); ++k)
            CallOne(chunk[k]);
        for (std::size_t k = 0; k < submitted; ++k)
            if (!answered.test(k))
                chunk[k].error = EINPROGRESS;
        if (got == submitted) {
            io_uring_queue_exit(&ring);
            ring_.reset();
        } else {
            ring_.release();  // NOLINT(bugprone-unused-return-value): see above
        }
    }
    for (; done < calls.size(); ++done)
        CallOne(calls[done]);
}

}  // namespace platform
