#pragma once
// The one way a user's file is rewritten: the new content goes into a new hidden file in the same
// folder, and Commit puts it in the old file's place. Until Commit succeeds the old file is
// untouched; a rewrite that is abandoned or fails removes its new file. A process killed on the
// way leaves the file with its old or its new bytes, and its hidden working files are removed at
// the next start (platform/rewrite/journal/WorkFileJournal.h, platform/rewrite/journal/LeftoverCleanup.h).
//
//     SafeRewrite rewrite(fsPath);
//     ok = rewrite.ok() && rewrite.Append(header) &&
//          rewrite.AppendFromOriginal(oldTagEnd, rewrite.originalSize() - oldTagEnd) &&
//          rewrite.Commit();
//
// How Commit puts the new content in place keeps what makes the file itself:
// - a file with one name: the new file takes the old one's owner and group (refused, with
//   problem() OwnerNotKept, where this process may not give them), mode and user extended
//   attributes, and is renamed over it;
// - a file with several hard links: its old bytes are first kept aside in a hidden copy, then the
//   new bytes are written into the file itself, so every name sees them and the inode, owner and
//   links stay; a kill in between is mended at the next start from the copy.
// A file that changed after it was opened (another program appended to it, or put another file
// in its place), or that another program holds open for writing, is not replaced: problem()
// ChangedMeanwhile (or the error EBUSY), the other program's bytes stay. The check is made right at
// the change of names (platform/rewrite/GuardedSwap.h), and before each piece of a write in place
// (platform/rewrite/InPlaceGuard.h).
// Nothing is made beside the file before the state folder's journal has noted it: a journal that
// takes no line (a full disk) fails the rewrite with problem() JournalNotWritten.
//
// A symbolic link is followed: its target is rewritten and the link stays. A file without any
// write bit counts as read-only and is refused, as a write in place would be. Only a regular file
// is opened (without waiting on a FIFO).
//
// A writer that reads the old file first and may find nothing to change asks for the new file at
// its first write: reading costs no new file, and a read-only file is refused only when written.
//
//     SafeRewrite rewrite(fsPath, SafeRewrite::NewFileAt::FirstWrite);
//     ok = rewrite.ReadOriginal(bytes) && (!changed || (rewrite.Append(edited) && rewrite.Commit()));

#include "platform/DirectoryEnumerator.h"

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>
#include <sys/types.h>

// One stretch of a new file: bytes the writer gave, or a stretch copied from the old file.
struct RewritePiece {
    bool fromOriginal = false;
    std::uint64_t originalOffset = 0;  // fromOriginal: where the stretch starts in the old file
    std::uint64_t length = 0;
    std::string bytes;  // otherwise: the bytes themselves
};

// What a committed rewrite made of the file. The old file stays readable through originalFd
// while the watcher is told, although the new file has taken its name.
struct RewriteShape {
    int originalFd = -1;
    std::uint64_t originalSize = 0;
    std::uint64_t newSize = 0;
    const std::vector<RewritePiece>& pieces;
};

// Why a rewrite failed, beyond the system's error.
enum class RewriteProblem {
    None,
    System,             // error() tells the errno
    OwnerNotKept,       // the new file could not be given the old one's owner and group
    ChangedMeanwhile,   // the file changed, or another took its name, while it was rewritten
    JournalNotWritten,  // error() tells why the state folder's journal took no line (a full disk)
};

// Told of every rewrite this thread commits while it is installed (ScopedRewriteWatch): a caller
// that keeps what a write replaced learns it from the rewrite itself, without reading both files
// again. Rewrites made while no watcher is installed keep no pieces. A caller that learns from a
// writer only that it failed learns here why: each rewrite's first failure, and a failed
// RewriteTogether::Finish, are told too.
class RewriteWatcher {
public:
    virtual ~RewriteWatcher() = default;
    virtual void Committed(const RewriteShape& shape) = 0;
    virtual void Failed(int /*error*/, RewriteProblem /*problem*/) {}
};

class ScopedRewriteWatch {
public:
    explicit ScopedRewriteWatch(RewriteWatcher& watcher);
    ~ScopedRewriteWatch();
    ScopedRewriteWatch(const ScopedRewriteWatch&) = delete;
    ScopedRewriteWatch& operator=(const ScopedRewriteWatch&) = delete;

private:
    RewriteWatcher* previous_;
};

// The file as the rewrite first opened it: what it must still be when the new content goes in.
struct RewriteTarget {
    std::string path;  // file-system name, a link at its end resolved
    int fd = -1;       // open for reading
    struct stat status {};
};

class RewriteTogether;
class RewriteBatch;
struct PlacementResult;

class SafeRewrite {
public:
    enum class NewFileAt { Opening, FirstWrite };
    explicit SafeRewrite(const std::string& fsPath, NewFileAt newFileAt = NewFileAt::Opening);
    ~SafeRewrite();
    SafeRewrite(const SafeRewrite&) = delete;
    SafeRewrite& operator=(const SafeRewrite&) = delete;

    // False when the file is missing, not a regular file, read-only, or no new file could be made
    // beside it (the last two only once the new file is due); every later call then fails too.
    bool ok() const { return ok_; }
    // The errno of the failure (0 while none), and what kind of failure it was.
    int error() const { return error_; }
    RewriteProblem problem() const { return problem_; }
    std::uint64_t originalSize() const { return originalSize_; }
    // The old file, open for reading until the rewrite ends (one a RewriteBatch placed: until then,
    // -1 after): a writer that reads what it keeps through it needs not open the file a second time.
    int originalFd() const { return originalFd_; }
    // The file's status when it was opened, or when ReadOriginal last read it.
    const struct stat& targetStatus() const { return target_.status; }
    // Asked before Commit: the new file's status once it is in the file's place by a rename, which
    // placedStatus() then gives (nothing for a file with several links, rewritten in place), and
    // placedEntry() what a list row shows of it, from the same look.
    void AskPlacedStatus() { askPlaced_ = true; }
    const struct stat* placedStatus() const { return placed_.st_ino != 0 ? &placed_ : nullptr; }
    const std::optional<platform::EntryStatus>& placedEntry() const { return placedEntry_; }
    // With placedEntry(): whether the placed file has no user extended attribute (the old one had
    // none to give it), so that its row needs no look for a stored attribute word.
    bool placedWithoutUserAttributes() const { return placedEntry_ && !placedUserXattrs_; }
    // The file as it was opened: its path (a link at its end resolved) and status (targetStatus()).
    const std::string& targetPath() const { return target_.path; }

    // Asked before Commit: the new content goes in place with these times, set through the new
    // file before it takes the name (one step where undo gives back bytes and times together).
    // timesGiven() tells after the commit whether they were set; a rewrite of a RewriteTogether
    // sets none.
    void PlaceWithTimes(const timespec& accessed, const timespec& modified);
    bool timesGiven() const { return timesGiven_; }

    // The whole old file, into a buffer the caller may reuse; false when it cannot be read.
    bool ReadOriginal(std::string& into);

    bool Append(std::string_view bytes);
    // Copies bytes of the old file; a range that reaches past its end is cut at the end.
    bool AppendFromOriginal(std::uint64_t offset, std::uint64_t length);

    // Asked before Commit: the old bytes stay in a hidden file beside the file (the old file
    // itself where it is replaced by a rename, with its mode, times and attributes), whose path
    // keptOriginal() gives after the commit. The caller owns it: undo puts it back, dropping the
    // undo removes it.
    void KeepOriginalAside() { keepOriginal_ = true; }
    const std::string& keptOriginal() const { return keptPath_; }

    // Flushes the new file and puts it in the old one's place. Where a RewriteBatch is in use on this
    // thread (platform/rewrite/RewriteBatch.h), a file with one name may be queued instead: Commit
    // then returns true with queued() true, and once the batch has placed it, committed() or
    // error() tell how that went, as Commit would have.
    bool Commit();
    bool queued() const { return queued_; }
    bool committed() const { return committed_; }
    // After a failed Commit of a file with several links (problem() ChangedMeanwhile) whose write in
    // place another program interrupted: where the old bytes are kept under a visible name beside
    // the file, which holds what both wrote (empty when no byte of this rewrite went in).
    const std::string& oldBytesKeptVisibly() const { return visibleOldBytes_; }

private:
    friend class RewriteTogether;
    friend class RewriteBatch;
    bool Open(const std::string& fsPath);  // the target, with its status
    bool MakeNewFile();
    bool NewFileReady();  // makes the new file when it is due
    void Abandon();
    bool Fail(int error, RewriteProblem problem = RewriteProblem::System);
    // Takes in what the placement came to; Commit's answer.
    bool Settle(PlacementResult& placement);
    // Bytes copied from `offset` on (at most `length`); 0 where the old file ends, -1 on an error.
    ssize_t CopyFromOriginal(std::uint64_t offset, std::uint64_t length);

    bool ok_ = false;
    bool committed_ = false;
    int error_ = 0;
    RewriteProblem problem_ = RewriteProblem::None;
    RewriteTarget target_;  // the file whose place the new content takes
    // What the new content is made from: the target itself, or what an earlier rewrite of a
    // RewriteTogether left of it.
    int originalFd_ = -1;
    std::uint64_t originalSize_ = 0;
    int newFd_ = -1;
    std::string newPath_;
    bool newFileHasMode_ = false;  // made with the target's permissions already
    bool askPlaced_ = false;
    struct stat placed_ {};
    std::optional<platform::EntryStatus> placedEntry_;
    bool placedUserXattrs_ = true;
    bool withTimes_ = false;
    timespec times_[2]{};  // access, modification
    bool timesGiven_ = false;
    bool keepOriginal_ = false;
    std::string keptPath_;
    std::string visibleOldBytes_;
    bool kernelCopy_ = true;
    std::string buffer_;                 // for copies the kernel cannot make
    RewriteWatcher* watcher_ = nullptr;  // the thread's watcher when the rewrite began
    RewriteTogether* together_ = nullptr;
    RewriteBatch* batch_ = nullptr;  // the thread's batch when the rewrite began
    bool queued_ = false;
    std::string aheadBytes_;  // the file as the batch's opening read it ahead
    bool aheadRead_ = false;
    std::vector<RewritePiece> pieces_;  // kept only for a watcher
    std::uint64_t newSize_ = 0;
};

// Several rewrites of one file as one: while an object lives on this thread, the first rewrite
// that commits stages its new file instead of putting it in place, and later rewrites of the same
// file read what the one before left; Finish puts the last in place in one step. A kill on the way
// leaves the file as it was (a tag written in two parts is never half applied). Watchers are told
// of each rewrite once Finish has put the file in place; a failed Finish tells them nothing.
class RewriteTogether {
public:
    RewriteTogether();
    ~RewriteTogether();  // what Finish did not place is abandoned
    RewriteTogether(const RewriteTogether&) = delete;
    RewriteTogether& operator=(const RewriteTogether&) = delete;

    // True when the staged content is in place, or when nothing was staged.
    bool Finish();
    int error() const { return error_; }
    RewriteProblem problem() const { return problem_; }

private:
    friend class SafeRewrite;
    struct StageRecord {
        int inputFd = -1;  // what the rewrite read from
        std::uint64_t inputSize = 0;
        std::uint64_t newSize = 0;
        std::vector<RewritePiece> pieces;
        RewriteWatcher* watcher = nullptr;
    };
    // For a rewrite of `status`'s file: the staged file to read from (-1 when none is staged for
    // that file), its size.
    int StagedFor(const struct stat& status, std::uint64_t& size) const;
    // Takes a committed rewrite's new file as the staged one; false when the group holds
    // another file (the rewrite then commits on its own).
    bool Stage(SafeRewrite& rewrite);
    void Abandon();

    RewriteTogether* previous_;
    RewriteTarget target_;
    int stagedFd_ = -1;
    std::string stagedPath_;
    std::uint64_t stagedSize_ = 0;
    std::vector<StageRecord> stages_;
    int error_ = 0;
    RewriteProblem problem_ = RewriteProblem::None;
};

// Points of a rewrite at which a test may end the process, to prove that a kill anywhere leaves
// the old or the new bytes. Nothing is called while no hook is set.
enum class RewriteStep {
    NewFileWritten,  // the new content is complete, nothing is in place yet
    Staged,          // a rewrite of a RewriteTogether staged its file
    OriginalKept,    // an in-place rewrite has kept the old bytes aside
    InPlaceChunk,    // an in-place rewrite is about to look at the file before writing its next chunk
    InPlaceWritten,  // an in-place rewrite has written the new bytes, not yet cut the file
    InPlaceCut,      // an in-place rewrite has cut the file to the new size, not yet noted it done
    Placed,          // the new content is in place, the working files not yet removed
    RestoreChunk,    // a later start is about to look at a file before putting back a chunk of its old bytes
};
using RewriteStepHook = void (*)(RewriteStep);
void SetRewriteStepHook(RewriteStepHook hook);
