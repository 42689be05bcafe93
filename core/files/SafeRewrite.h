#pragma once
// The one way a user's file is rewritten: the new content goes into a new file in the same
// folder, which then takes the old file's mode (and owner and user extended attributes where
// allowed) and is renamed over it. Until Commit succeeds the old file is untouched; a rewrite
// that is abandoned or fails removes its new file.
//
//     SafeRewrite rewrite(fsPath);
//     ok = rewrite.ok() && rewrite.Append(header) &&
//          rewrite.AppendFromOriginal(oldTagEnd, rewrite.originalSize() - oldTagEnd) &&
//          rewrite.Commit();
//
// A symbolic link is followed: its target is rewritten and the link stays. A file without any
// write bit counts as read-only and is refused, as a write in place would be.
//
// A writer that reads the old file first and may find nothing to change asks for the new file at
// its first write: reading costs no new file, and a read-only file is refused only when written.
//
//     SafeRewrite rewrite(fsPath, SafeRewrite::NewFileAt::FirstWrite);
//     ok = rewrite.ReadOriginal(bytes) && (!changed || (rewrite.Append(edited) && rewrite.Commit()));

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// Told of every rewrite this thread commits while it is installed (ScopedRewriteWatch): a caller
// that keeps what a write replaced learns it from the rewrite itself, without reading both files
// again. Rewrites made while no watcher is installed keep no pieces.
class RewriteWatcher {
public:
    virtual ~RewriteWatcher() = default;
    virtual void Committed(const RewriteShape& shape) = 0;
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
    std::uint64_t originalSize() const { return originalSize_; }
    // The old file, open for reading until the rewrite ends: a writer that reads what it keeps
    // through it needs not open the file a second time.
    int originalFd() const { return originalFd_; }

    // The whole old file, into a buffer the caller may reuse; false when it cannot be read.
    bool ReadOriginal(std::string& into);

    bool Append(std::string_view bytes);
    // Copies bytes of the old file; a range that reaches past its end is cut at the end.
    bool AppendFromOriginal(std::uint64_t offset, std::uint64_t length);
    // Flushes the new file and renames it over the old one.
    bool Commit();

private:
    bool MakeNewFile();
    bool NewFileReady();  // makes the new file when it is due
    void Abandon();
    // Bytes copied from `offset` on (at most `length`); 0 where the old file ends, -1 on an error.
    ssize_t CopyFromOriginal(std::uint64_t offset, std::uint64_t length);

    bool ok_ = false;
    bool committed_ = false;
    int originalFd_ = -1;
    int newFd_ = -1;
    std::uint64_t originalSize_ = 0;
    // The old file's owner and mode as it was opened, which the new file takes.
    unsigned originalUid_ = 0, originalGid_ = 0, originalMode_ = 0;
    std::string targetPath_;  // file-system name, a link at its end resolved
    std::string newPath_;
    bool kernelCopy_ = true;
    std::string buffer_;                 // for copies the kernel cannot make
    RewriteWatcher* watcher_ = nullptr;  // the thread's watcher when the rewrite began
    std::vector<RewritePiece> pieces_;   // kept only for a watcher
    std::uint64_t newSize_ = 0;
};
