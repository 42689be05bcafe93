#pragma once
// What one rewrite of a file replaced, kept so that the rewrite can be reversed byte for byte:
// the bytes [offset, offset + oldBytes.size()) of the file before became newLength bytes. A tag
// writer changes one stretch of a file (a tag at its start or at its end), so one splice per
// writer keeps only the old tag's bytes, not the whole file.

#include "platform/rewrite/SafeRewrite.h"

#include <cstdint>
#include <string>
#include <vector>

struct FileSplice {
    std::uint64_t offset = 0;
    std::string oldBytes;
    std::uint64_t newLength = 0;
    // The file as the rewrite left it: its size and a digest of the new bytes, by which a reversal
    // finds a file that was changed since and leaves it alone.
    std::uint64_t sizeAfter = 0;
    std::uint64_t newDigest = 0;

    friend bool operator==(const FileSplice&, const FileSplice&) = default;
};

// Keeps what each rewrite of a file replaced while it is alive: the rewrites this thread commits
// (platform/rewrite/SafeRewrite.h) tell it the stretches they copied and the bytes they wrote, so only
// the stretch that changed is read from the old file. A rewrite that changed no byte adds nothing.
class SpliceWatch : public RewriteWatcher {
public:
    SpliceWatch() : scope_(*this) {}

    void Committed(const RewriteShape& shape) override;
    void Failed(int error, RewriteProblem problem) override;
    // The splices so far, oldest first; the watch is empty afterwards.
    std::vector<FileSplice> Take() { return std::move(splices_); }
    // The first failure a rewrite told while the watch lived: its errno (0 when none failed) and
    // its problem.
    int failedError() const { return failedError_; }
    RewriteProblem failedProblem() const { return failedProblem_; }

private:
    ScopedRewriteWatch scope_;
    std::vector<FileSplice> splices_;
    int failedError_ = 0;
    RewriteProblem failedProblem_ = RewriteProblem::None;
};

// Reverses the splices of one file, the last first. False, leaving the file as it stands after the
// splices already reversed, when the file is not as a splice left it or cannot be rewritten.
bool ReverseSplices(const std::string& fsPath, const std::vector<FileSplice>& splices);
