#pragma once
// Rewrites of many files put in place together. While a batch is in use on a thread
// (ScopedRewriteBatch), SafeRewrite::Commit of a file with one name there does what comes before
// the change of names (times, owner, attributes and mode given to the new file) and queues the
// rest; Place then makes each later step for every queued rewrite at once (platform/CallBatch.h):
// the new files' fsync, the leases, the looks at the names, the exchanges, the looks at what came
// out, the removals, the looks at the placed files, the closings. Each file goes through the same
// steps with the same checks, in the same order, as a Commit on its own (GuardedSwap.h,
// RewritePlacement.h); only the time between its steps grows by those of the other files.
//
//     RewriteBatch batch;  // kept from batch to batch: it holds a ring
//     {
//         ScopedRewriteBatch use(batch);
//         for each file: rewrite[i].emplace(path); ... rewrite[i]->Commit();  // queued
//         batch.Place();
//     }
//     for each file: rewrite[i]->committed() ? its placedStatus() ... : its error()
//
// A queued SafeRewrite lives until Place has run (or withdraws itself when it goes first: its new
// file is then removed, the old one stays). A rewrite opening a file a queued one is to replace
// (the file listed twice, a link and its target) has the batch placed first and opens the file as
// that left it. A file with several links, a rewrite of a RewriteTogether or one a watcher watches
// is not queued: its Commit places it at once.

#include "platform/CallBatch.h"
#include "platform/FileLease.h"
#include "platform/rewrite/RewritePlacement.h"

#include <sys/stat.h>

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class RewriteBatch {
public:
    explicit RewriteBatch(platform::CallBatch::Way way = platform::CallBatch::Way::Ring);
    ~RewriteBatch();  // places what is still queued
    RewriteBatch(const RewriteBatch&) = delete;
    RewriteBatch& operator=(const RewriteBatch&) = delete;

    // Puts every queued rewrite in place, or fails it; each then tells its outcome.
    void Place();

    // Opens the files `paths` name ahead of their rewrites (a link at the end is not followed), with
    // their statuses, and reads each regular file of less than `readAhead` bytes: a SafeRewrite of
    // one of these paths made while the batch is in use takes its opening from here, as its own
    // opening would have found the file (what is no regular file it opens itself). Openings that no
    // rewrite takes are closed with the next OpenAhead or the batch. The paths live until then.
    void OpenAhead(std::span<const std::string* const> paths, std::size_t readAhead);

private:
    friend class SafeRewrite;
    struct Entry;
    // Takes over a rewrite's placement after ReadyForRename. False when that failed: the rewrite
    // has then settled (failed) already.
    bool Queue(SafeRewrite& rewrite, PlacementRequest request);
    void Withdraw(SafeRewrite& rewrite);
    // Whether a queued rewrite is to replace the file `status` describes.
    bool Holds(const struct stat& status) const;
    // The opening OpenAhead made of `fsPath`, handed over: its descriptor and status into `target`,
    // what was read ahead into `bytes` (`read` false where nothing was). False where there is none.
    bool TakeOpening(const std::string& fsPath, RewriteTarget& target, std::string& bytes, bool& read);
    void CloseOpenings();
    // Openings made ahead of the file `status` describes, which a rewrite has changed: their rewrites
    // open the file themselves.
    void DropOpeningsOf(const struct stat& status);

    void SyncNewFiles();
    void TakeLeases();
    void LookAtNames();
    void Exchange();
    void LookAtWhatCameOut();
    void RemoveOldAndLookAtPlaced();
    void CloseAndSettle();
    // Fills scratch_ with one call per entry that `wants` one (made by `make`), runs them, and
    // hands each answer to `take`.
    template <typename Wants, typename Make, typename Take>
    void RunForEach(Wants wants, Make make, Take take);

    platform::CallBatch calls_;
    std::vector<std::unique_ptr<Entry>> entries_;  // entries_[0, queued_) are queued
    std::size_t queued_ = 0;
    std::vector<platform::BatchedCall> scratch_;
    std::vector<Entry*> asked_;  // the entry of each call in scratch_
    struct Opening {
        const std::string* path = nullptr;
        int fd = -1;  // -1: none, or taken
        struct stat status {};
        std::string bytes;
        bool read = false;
    };
    std::vector<Opening> openings_;
    std::vector<std::size_t> openedScratch_, readScratch_;
    std::size_t nextOpening_ = 0;  // where the next rewrite's opening is looked for first
};

// Puts `batch` in use on this thread while it lives.
class ScopedRewriteBatch {
public:
    explicit ScopedRewriteBatch(RewriteBatch& batch);
    ~ScopedRewriteBatch();
    ScopedRewriteBatch(const ScopedRewriteBatch&) = delete;
    ScopedRewriteBatch& operator=(const ScopedRewriteBatch&) = delete;

private:
    RewriteBatch* previous_;
};

// The batch in use on this thread, if any.
RewriteBatch* CurrentRewriteBatch();
