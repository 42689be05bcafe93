#include "platform/rewrite/RewriteBatch.h"

#include "platform/StatxStatus.h"
#include "platform/rewrite/GuardedSwap.h"
#include "platform/rewrite/TargetCheck.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace {

thread_local RewriteBatch* tCurrent = nullptr;

// Rewrites queued at most before a batch places them by itself: each holds two descriptors.
constexpr std::size_t kMostQueued = 64;

// A look at a name by a batched statx (lstat's answer), or where that left fields out, by lstat.
bool LookedAt(const platform::BatchedCall& call, struct stat& status)
{
    if (call.error)
        return false;
    return platform::StatusFromStatx(call.status, status) || ::lstat(call.path, &status) == 0;
}

}  // namespace

// One queued rewrite on its way.
struct RewriteBatch::Entry {
    SafeRewrite* rewrite = nullptr;
    std::optional<PlacementRequest> request;
    PlacementResult result;
    bool timesSet = false;
    bool ownerToCheckAfter = false;
    int error = 0;  // 0 while the placement goes on
    std::optional<platform::ReadLease> lease;
    bool exchanged = false;       // the exchange was made
    bool exchangeUnsure = false;  // the kernel took the exchange and gave no answer
    std::string oldAt;
    std::string toRemove;
    bool looked = false;  // placedLook holds the placed file's status
    struct statx placedLook {};

    bool Live() const { return error == 0; }
    void Reset()
    {
        lease.reset();
        request.reset();
        result = {};
        result.problem = RewriteProblem::System;
        rewrite = nullptr;
        timesSet = ownerToCheckAfter = exchanged = exchangeUnsure = looked = false;
        error = 0;
        oldAt.clear();
        toRemove.clear();
    }
    const RewriteTarget& Target() const { return request->target; }
};

RewriteBatch::RewriteBatch(platform::CallBatch::Way way) : calls_(way) {}

RewriteBatch::~RewriteBatch()
{
    Place();
    CloseOpenings();
}

void RewriteBatch::CloseOpenings()
{
    for (Opening& opening : openings_)
        if (opening.fd >= 0)
            ::close(opening.fd);
    openings_.clear();
    nextOpening_ = 0;
}

void RewriteBatch::OpenAhead(std::span<const std::string* const> paths, std::size_t readAhead)
{
    using Kind = platform::BatchedCall::Kind;
    CloseOpenings();
    // The flags of SafeRewrite's own opening.
    constexpr int kFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW;
    scratch_.clear();
    for (const std::string* path : paths) {
        openings_.push_back({.path = path});
        scratch_.push_back({.kind = Kind::Open, .path = path->c_str(), .flags = kFlags});
    }
    calls_.Run(scratch_);
    std::vector<std::size_t>& opened = openedScratch_;
    opened.clear();
    for (std::size_t k = 0; k < scratch_.size(); ++k)
        if (scratch_[k].error == 0) {
            openings_[k].fd = static_cast<int>(scratch_[k].result);
            opened.push_back(k);
        }
    scratch_.clear();
    for (const std::size_t k : opened)
        scratch_.push_back({.kind = Kind::Status, .fd = openings_[k].fd, .flags = AT_EMPTY_PATH});
    calls_.Run(scratch_);
    std::vector<std::size_t>& toRead = readScratch_;
    toRead.clear();
    for (std::size_t j = 0; j < opened.size(); ++j) {
        Opening& opening = openings_[opened[j]];
        const bool seen =
            scratch_[j].error == 0 && (platform::StatusFromStatx(scratch_[j].status, opening.status) ||
                                       ::fstat(opening.fd, &opening.status) == 0);
        if (!seen || !S_ISREG(opening.status.st_mode)) {
            ::close(opening.fd);  // its rewrite opens it itself, and fails as it fails
            opening.fd = -1;
        } else if (static_cast<std::uint64_t>(opening.status.st_size) < readAhead) {
            toRead.push_back(opened[j]);
        }
    }
    scratch_.clear();
    for (const std::size_t k : toRead) {
        Opening& opening = openings_[k];
        // One byte more than the size: a file that grew since is read on by the rewrite.
        opening.bytes.resize(static_cast<std::size_t>(opening.status.st_size) + 1);
        scratch_.push_back({.kind = Kind::Read,
                            .fd = opening.fd,
                            .buffer = opening.bytes.data(),
                            .length = opening.bytes.size()});
    }
    calls_.Run(scratch_);
    for (std::size_t j = 0; j < toRead.size(); ++j) {
        Opening& opening = openings_[toRead[j]];
        opening.read = scratch_[j].error == 0;
        opening.bytes.resize(opening.read ? static_cast<std::size_t>(scratch_[j].result) : 0);
    }
}

void RewriteBatch::DropOpeningsOf(const struct stat& status)
{
    for (Opening& opening : openings_)
        if (opening.fd >= 0 && SameInode(opening.status, status)) {
            ::close(opening.fd);
            opening.fd = -1;
        }
}

bool RewriteBatch::TakeOpening(const std::string& fsPath, RewriteTarget& target, std::string& bytes,
                               bool& read)
{
    for (std::size_t n = 0; n < openings_.size(); ++n) {
        const std::size_t k = (nextOpening_ + n) % openings_.size();
        Opening& opening = openings_[k];
        if (opening.fd < 0 || *opening.path != fsPath)
            continue;
        target.fd = std::exchange(opening.fd, -1);
        target.status = opening.status;
        read = opening.read;
        bytes.swap(opening.bytes);
        nextOpening_ = k + 1;
        return true;
    }
    return false;
}

bool RewriteBatch::Queue(SafeRewrite& rewrite, PlacementRequest request)
{
    if (queued_ == kMostQueued)
        Place();
    if (queued_ == entries_.size())
        entries_.push_back(std::make_unique<Entry>());
    Entry& e = *entries_[queued_];
    e.Reset();
    e.rewrite = &rewrite;
    e.request.emplace(std::move(request));
    if (const int error = ReadyForRename(*e.request, e.result, e.timesSet, e.ownerToCheckAfter)) {
        EndPlacement(*e.request, e.result, error, false);
        rewrite.Settle(e.result);
        e.Reset();
        return false;
    }
    ++queued_;
    return true;
}

void RewriteBatch::Withdraw(SafeRewrite& rewrite)
{
    for (std::size_t i = 0; i < queued_; ++i) {
        if (entries_[i]->rewrite != &rewrite)
            continue;
        Entry& e = *entries_[i];
        EndPlacement(*e.request, e.result, ECANCELED, false);  // its new file goes, the old one stays
        e.Reset();
        std::swap(entries_[i], entries_[queued_ - 1]);
        --queued_;
        return;
    }
}

bool RewriteBatch::Holds(const struct stat& status) const
{
    for (std::size_t i = 0; i < queued_; ++i)
        if (SameInode(entries_[i]->Target().status, status))
            return true;
    return false;
}

template <typename Wants, typename Make, typename Take>
void RewriteBatch::RunForEach(Wants wants, Make make, Take take)
{
    scratch_.clear();
    asked_.clear();
    for (std::size_t i = 0; i < queued_; ++i) {
        Entry& e = *entries_[i];
        if (e.Live() && wants(e)) {
            scratch_.push_back(make(e));
            asked_.push_back(&e);
        }
    }
    if (scratch_.empty())
        return;
    calls_.Run(scratch_);
    for (std::size_t k = 0; k < scratch_.size(); ++k)
        take(*asked_[k], scratch_[k]);
}

void RewriteBatch::Place()
{
    if (queued_ == 0)
        return;
    // An opening made ahead of a file placed now shows the old file: its rewrite opens it itself.
    for (std::size_t i = 0; i < queued_; ++i)
        DropOpeningsOf(entries_[i]->Target().status);
    SyncNewFiles();
    TakeLeases();
    LookAtNames();
    Exchange();
    LookAtWhatCameOut();
    RemoveOldAndLookAtPlaced();
    CloseAndSettle();
}

void RewriteBatch::SyncNewFiles()
{
    using Kind = platform::BatchedCall::Kind;
    RunForEach([](Entry&) { return true; },
               [](Entry& e) { return platform::BatchedCall{.kind = Kind::Fsync, .fd = e.request->newFd}; },
               [](Entry& e, const platform::BatchedCall& call) { e.error = call.error; });
    for (std::size_t i = 0; i < queued_; ++i)
        if (entries_[i]->Live())
            ReachRewriteStep(RewriteStep::NewFileWritten);
}

void RewriteBatch::TakeLeases()
{
    for (std::size_t i = 0; i < queued_; ++i) {
        Entry& e = *entries_[i];
        if (!e.Live())
            continue;
        e.lease.emplace(e.Target().fd);
        if (e.lease->state() == platform::ReadLease::State::WriterOpen)
            e.error = RefuseWhileWriterOpen(e.Target(), e.result.problem);
    }
}

void RewriteBatch::LookAtNames()
{
    using Kind = platform::BatchedCall::Kind;
    RunForEach([](Entry&) { return true; },
               [](Entry& e) {
                   return platform::BatchedCall{
                       .kind = Kind::Status, .path = e.Target().path.c_str(), .flags = AT_SYMLINK_NOFOLLOW};
               },
               [](Entry& e, const platform::BatchedCall& call) {
                   struct stat named {};
                   if (!LookedAt(call, named) || !NameShowsTargetUnchanged(named, e.Target())) {
                       e.result.problem = RewriteProblem::ChangedMeanwhile;
                       e.error = EBUSY;
                   }
               });
}

void RewriteBatch::Exchange()
{
    using Kind = platform::BatchedCall::Kind;
    RunForEach([](Entry&) { return true; },
               [](Entry& e) {
                   return platform::BatchedCall{.kind = Kind::Exchange,
                                                .path = e.request->newPath.c_str(),
                                                .otherPath = e.Target().path.c_str()};
               },
               [](Entry& e, const platform::BatchedCall& call) {
                   PlacementRequest& request = *e.request;
                   if (call.error == 0 || call.error == EINPROGRESS) {
                       e.exchanged = true;
                       e.exchangeUnsure = call.error == EINPROGRESS;
                   } else if (call.error == EINVAL || call.error == ENOSYS || call.error == EOPNOTSUPP) {
                       e.error = RenameKeepingOld(e.Target(), request.newPath, request.keepOriginal, e.oldAt,
                                                  e.result.problem, *e.lease);
                       if (e.error && !e.oldAt.empty())
                           request.newPath.clear();  // what came out is not ours to remove
                   } else {
                       e.error = call.error;
                   }
               });
}

void RewriteBatch::LookAtWhatCameOut()
{
    using Kind = platform::BatchedCall::Kind;
    RunForEach([](Entry& e) { return e.exchanged; },
               [](Entry& e) {
                   return platform::BatchedCall{.kind = Kind::Status,
                                                .path = e.request->newPath.c_str(),
                                                .flags = AT_SYMLINK_NOFOLLOW};
               },
               [](Entry& e, const platform::BatchedCall& call) {
                   PlacementRequest& request = *e.request;
                   struct stat out {};
                   const bool seen = LookedAt(call, out);
                   if (e.exchangeUnsure && !(seen && SameInode(out, e.Target().status))) {
                       // Whether the names changed is unknown: nothing is moved or removed.
                       e.error = EIO;
                       request.newPath.clear();
                   } else if (OldFileCameOut(e.Target(), seen ? &out : nullptr, *e.lease)) {
                       // The old file has left its name; its descriptor closes when the rewrite ends.
                       e.lease->LeaveToClose();
                       e.oldAt = request.newPath;
                   } else {
                       e.error = SwapBack(e.Target(), request.newPath, e.oldAt, e.result.problem);
                       if (!e.oldAt.empty())
                           request.newPath.clear();  // what came out is not ours to remove
                   }
               });
}

void RewriteBatch::RemoveOldAndLookAtPlaced()
{
    using Kind = platform::BatchedCall::Kind;
    scratch_.clear();
    asked_.clear();
    for (std::size_t i = 0; i < queued_; ++i) {
        Entry& e = *entries_[i];
        if (!e.Live())
            continue;
        e.toRemove = KeepOldAfterSwap(*e.request, e.result, std::move(e.oldAt));
        if (!e.toRemove.empty()) {
            scratch_.push_back({.kind = Kind::Unlink, .path = e.toRemove.c_str()});
            asked_.push_back(&e);
        }
        if (PlacedStatusWanted(*e.request, e.ownerToCheckAfter)) {
            scratch_.push_back({.kind = Kind::Status, .fd = e.request->newFd, .flags = AT_EMPTY_PATH});
            asked_.push_back(&e);
        }
    }
    calls_.Run(scratch_);
    for (std::size_t k = 0; k < scratch_.size(); ++k) {
        if (scratch_[k].kind != Kind::Status)
            continue;
        asked_[k]->looked = scratch_[k].error == 0;
        asked_[k]->placedLook = scratch_[k].status;
    }
    for (std::size_t i = 0; i < queued_; ++i) {
        Entry& e = *entries_[i];
        if (e.Live())
            SettlePlacedFile(*e.request, e.result, e.ownerToCheckAfter, e.looked ? &e.placedLook : nullptr);
    }
}

void RewriteBatch::CloseAndSettle()
{
    using Kind = platform::BatchedCall::Kind;
    // The new file, and the old one, which has left its name: a placed rewrite reads it no more.
    scratch_.clear();
    for (std::size_t i = 0; i < queued_; ++i) {
        Entry& e = *entries_[i];
        if (!e.Live())
            continue;
        scratch_.push_back({.kind = Kind::Close, .fd = std::exchange(e.request->newFd, -1)});
        if (e.rewrite->originalFd_ == e.rewrite->target_.fd)
            e.rewrite->originalFd_ = -1;
        scratch_.push_back({.kind = Kind::Close, .fd = std::exchange(e.rewrite->target_.fd, -1)});
    }
    calls_.Run(scratch_);
    for (std::size_t i = 0; i < queued_; ++i)
        if (entries_[i]->Live())
            ReachRewriteStep(RewriteStep::Placed);
    // Settled in queue order; a rewrite that opens a file again while it settles finds none queued.
    const std::size_t count = std::exchange(queued_, 0);
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        EndPlacement(*e.request, e.result, e.error, e.timesSet);
        SafeRewrite& rewrite = *e.rewrite;
        PlacementResult result = std::move(e.result);
        e.Reset();
        rewrite.Settle(result);
    }
}

ScopedRewriteBatch::ScopedRewriteBatch(RewriteBatch& batch) : previous_(tCurrent)
{
    tCurrent = &batch;
}

ScopedRewriteBatch::~ScopedRewriteBatch()
{
    tCurrent = previous_;
}

RewriteBatch* CurrentRewriteBatch()
{
    return tCurrent;
}
