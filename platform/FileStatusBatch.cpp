#include "platform/FileStatusBatch.h"

#include "platform/StatxStatus.h"

#include <fcntl.h>
#include <liburing.h>

#include <algorithm>
#include <bitset>
#include <cerrno>
#include <vector>

namespace platform {

namespace {

// Statuses asked for in one submission: a run's batches are smaller, and a bigger ring only takes
// more locked memory.
constexpr unsigned kRingEntries = 64;

void ReadOne(FileStatusRequest& request)
{
    request.error = ::fstatat(request.folder, request.name, &request.status, 0) == 0 ? 0 : errno;
}

bool KernelReadsStatusesInRings(io_uring& ring)
{
    io_uring_probe* probe = io_uring_get_probe_ring(&ring);
    if (!probe)
        return false;
    const bool supported = io_uring_opcode_supported(probe, IORING_OP_STATX);
    io_uring_free_probe(probe);
    return supported;
}

}  // namespace

struct FileStatusBatch::Ring {
    io_uring ring{};
    std::vector<struct statx> answers = std::vector<struct statx>(kRingEntries);
};

FileStatusBatch::FileStatusBatch(Way way)
{
    if (way != Way::Ring)
        return;
    auto ring = std::make_unique<Ring>();
    // Fails where io_uring is switched off (kernel.io_uring_disabled) or filtered out (a
    // container's seccomp profile): the calls one by one then.
    if (io_uring_queue_init(kRingEntries, &ring->ring, 0) != 0)
        return;
    if (!KernelReadsStatusesInRings(ring->ring)) {
        io_uring_queue_exit(&ring->ring);
        return;
    }
    ring_ = std::move(ring);
}

FileStatusBatch::~FileStatusBatch()
{
    if (ring_)
        io_uring_queue_exit(&ring_->ring);
}

FileStatusBatch::Way FileStatusBatch::WayTaken() const
{
    return ring_ ? Way::Ring : Way::SystemCalls;
}

void FileStatusBatch::Read(std::span<FileStatusRequest> requests)
{
    std::size_t done = 0;
    while (ring_ && done < requests.size()) {
        const std::span<FileStatusRequest> chunk =
            requests.subspan(done, std::min<std::size_t>(kRingEntries, requests.size() - done));
        io_uring& ring = ring_->ring;
        for (std::size_t k = 0; k < chunk.size(); ++k) {
            io_uring_sqe* entry = io_uring_get_sqe(&ring);  // the ring is empty here: never null
            // AT_NO_AUTOMOUNT: fstatat does not mount what it looks at either.
            io_uring_prep_statx(entry, chunk[k].folder, chunk[k].name, AT_NO_AUTOMOUNT, STATX_BASIC_STATS,
                                &ring_->answers[k]);
            io_uring_sqe_set_data64(entry, k);
        }
        // The kernel takes each name as it takes the entry; the answers arrive later.
        std::size_t submitted = 0;
        while (submitted < chunk.size()) {
            const int taken = io_uring_submit(&ring);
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
            if (completion->res == 0 && StatusFromStatx(ring_->answers[k], chunk[k].status)) {
                chunk[k].error = 0;
            } else {
                // Read again the usual way, so that a refusal reads as the call gives it (and
                // fields a file system leaves out of statx as fstatat fills them).
                ReadOne(chunk[k]);
            }
            answered.set(k);
            io_uring_cqe_seen(&ring, completion);
            ++got;
        }
        done += chunk.size();
        if (submitted == chunk.size() && got == submitted)
            continue;
        // The kernel refused the ring meanwhile: what it did not answer, and what follows, the
        // usual way. Entries it did not take are never submitted now. Entries it took and did not
        // answer (it never leaves one so) could still write into the ring's room: that room is
        // left to them rather than freed.
        for (std::size_t k = 0; k < chunk.size(); ++k)
            if (!answered.test(k))
                ReadOne(chunk[k]);
        if (got == submitted) {
            io_uring_queue_exit(&ring);
            ring_.reset();
        } else {
            ring_.release();  // NOLINT(bugprone-unused-return-value): see above
        }
    }
    for (; done < requests.size(); ++done)
        ReadOne(requests[done]);
}

}  // namespace platform
