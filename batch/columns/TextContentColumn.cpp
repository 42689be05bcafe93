#include "batch/columns/TextContentColumn.h"

#include "batch/columns/FileOperationRun.h"
#include "batch/columns/TextContentEdit.h"
#include "batch/columns/TextContentSettings.h"
#include "batch/columns/TextFileCoding.h"
#include "batch/columns/Utf8FileReplace.h"
#include "batch/run/FailureReason.h"
#include "batch/undo/ContentDigest.h"
#include "batch/undo/LeftState.h"
#include "core/regex/ScriptRegex.h"
#include "core/text/CharLength.h"
#include "core/text/EncodedTextReaders.h"
#include "core/text/EncodingDetect.h"
#include "core/text/TextReadingRule.h"
#include "naming/rules/RenameEngine.h"
#include "platform/FsPath.h"
#include "platform/rewrite/OneFileAtATime.h"
#include "platform/rewrite/RewriteBatch.h"
#include "platform/rewrite/RewriteWorkers.h"
#include "platform/rewrite/SafeRewrite.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using ContentMode = TextContentSettings::Mode;
using ContentEncoding = TextContentSettings::TargetEncoding;

// Where another program's write stopped a rewrite in place half way, the file holds what both
// wrote and its old bytes are kept beside it: the row says where.
Text OldBytesKeptNote(const SafeRewrite& file)
{
    const std::string& kept = file.oldBytesKeptVisibly();
    return kept.empty() ? Text() : "，改写前的内容保存在 "_t + Text::FromFsName(SplitFsPath(kept).second);
}

// What rewriting one file came to: the row's result, and what undo needs where it was written.
struct TextRewriteOutcome {
    RowResult result;
    std::optional<ContentUndoEntry> undo;
    // The file's device and inode as the rewrite opened it and as it left it, once it is placed.
    bool opened = false;
    bool openedWithOtherLinks = false;  // then rewritten in place
    platform::FileNode openedFile;
    std::optional<FileChange> change;
    // What the row shows of the file the rewrite put in place, where it knows (a rename).
    std::optional<platform::EntryStatus> placed;
    // The rewrite waits in the thread's RewriteBatch (SafeRewrite::queued): SettleQueued gives the
    // result, the undo entry's left state and `placed` once the batch has placed it.
    bool queued = false;
    std::optional<WrittenDigest> written;  // then: the new bytes' digest, for the undo entry

    void Clear()
    {
        result = {};
        undo.reset();
        opened = false;
        openedWithOtherLinks = false;
        change.reset();
        placed.reset();
        queued = false;
        written.reset();
    }
};

// The work on one file's bytes: read, edit, write and put in place. It needs no engine and no
// list, so it runs on a worker; one file at a time (it keeps one regex and one buffer).
class TextContentRewriter {
public:
    explicit TextContentRewriter(const TextContentSettings& settings) : s_(settings)
    {
        if (s_.mode == ContentMode::Replace && s_.useRegex)
            regexOk_ = regex_.Create(
                s_.matchText, {.ignoreCase = s_.ignoreCase, .multiline = s_.multiline, .global = s_.global});
        if (s_.mode == ContentMode::Replace && !s_.useRegex && !s_.ignoreCase)
            matchUtf8_ = s_.matchText.TryToUtf8();
    }

    // The file at `fsPath` (its cells' text `path`) with the row's expanded `insertion`, through
    // `file` (made here). A rewrite that a RewriteBatch queued stays in `file` for SettleQueued.
    void Rewrite(const Text& path, const std::string& fsPath, const Text& insertion, bool keepUndo,
                 std::optional<SafeRewrite>& file, TextRewriteOutcome& outcome)
    {
        outcome.Clear();
        if (s_.mode == ContentMode::Replace && s_.useRegex && !regexOk_) {
            outcome.result = RowResult::Failed("正则表达式有误"_t);
            return;
        }
        // One opening serves the read and the rewrite; the new file is made only once the edit
        // is known to change the file.
        file.emplace(fsPath, SafeRewrite::NewFileAt::FirstWrite);
        outcome.result = RewriteInto(path, fsPath, *file, insertion, keepUndo, outcome);
        if (file->targetStatus().st_ino != 0) {
            outcome.opened = true;
            outcome.openedFile = {file->targetStatus().st_dev, file->targetStatus().st_ino};
            outcome.openedWithOtherLinks = file->targetStatus().st_nlink > 1;
        }
        if (outcome.queued)
            return;
        if (outcome.result.outcome == RowOutcome::Done)
            NotePlaced(*file, outcome);
        file.reset();
    }

    // The outcome of a rewrite its batch has placed (or failed).
    static void SettleQueued(std::optional<SafeRewrite>& file, TextRewriteOutcome& outcome)
    {
        if (!outcome.queued)
            return;
        outcome.queued = false;
        if (!file->committed()) {
            outcome.result = RowResult::Failed(RewriteFailureReason(*file) + OldBytesKeptNote(*file));
            outcome.undo.reset();
        } else {
            if (outcome.undo)
                outcome.undo->left =
                    RecordLeftContent(outcome.undo->fsPath, outcome.written, file->placedStatus());
            NotePlaced(*file, outcome);
        }
        file.reset();
    }

private:
    // What the row shows of the placed file, and which file it is: a new one after a rename, the
    // opened one where it was rewritten in place.
    static void NotePlaced(const SafeRewrite& file, TextRewriteOutcome& outcome)
    {
        outcome.placed = file.placedEntry();
        if (!outcome.opened)
            return;
        if (const struct stat* placed = file.placedStatus())
            outcome.change = FileChange{outcome.openedFile, {placed->st_dev, placed->st_ino}};
        else if (outcome.openedWithOtherLinks)
            outcome.change = FileChange{outcome.openedFile, outcome.openedFile};
    }

    RowResult RewriteInto(const Text& path, const std::string& fsPath, SafeRewrite& file,
                          const Text& insertion, bool keepUndo, TextRewriteOutcome& outcome)
    {
        std::string bytes;
        if (!file.ReadOriginal(bytes))
            return RowResult::Failed(RewriteFailureReason(file));
        const ByteReading reading = StartsWithBytes(bytes, kUtf8Bom) || IsAsciiBytes(bytes)
                                        ? ByteReading::Neither
                                        : ReadingOf(bytes, ReadingSubject::Text);
        if (const std::optional<bool> changed =
                reading == ByteReading::Open
                    ? std::nullopt
                    : ReplaceInUtf8(insertion, bytes, reading == ByteReading::Utf8)) {
            if (!*changed)
                return RowResult::LeftAlone();  // no match
            return Write(path, fsPath, file, std::move(bytes), keepUndo, outcome);
        }
        const std::optional<DecodedTextFile> decoded = DecodeTextFile(path, bytes);
        if (!decoded)
            return RowResult::Failed("文件的编码不能无损读写"_t);
        if (std::optional<RowResult> notWritten = EditInto(*decoded, insertion, bytes, written_))
            return *notWritten;
        if (decoded->readingOpen) {
            // The reading rule cannot tell whether the file is UTF-8 or GBK: it is rewritten only
            // when both readings give the same new bytes.
            std::string asGbk;
            const std::optional<DecodedTextFile> gbk = DecodeTextFileAsGbk(bytes);
            if (!gbk || EditInto(*gbk, insertion, bytes, asGbk) || asGbk != written_)
                return RowResult::Failed("分不清文件是 UTF-8 还是 GBK 编码"_t);
        }
        return Write(path, fsPath, file, std::move(bytes), keepUndo, outcome);
    }

    // The edited file's bytes into `out`; the row's result instead when nothing is to be written.
    std::optional<RowResult> EditInto(const DecodedTextFile& decoded, const Text& insertion,
                                      const std::string& bytes, std::string& out)
    {
        const TextEditOutcome edit = EditTextContent(decoded.text, s_, insertion, &regex_);
        if (edit.status == TextEditOutcome::Failed)
            return RowResult::Failed("找不到指定的位置"_t);
        Text label = decoded.label;
        if (s_.mode == ContentMode::Convert)
            label = TargetLabel(label);
        if (edit.status != TextEditOutcome::Changed && label == decoded.label)
            return RowResult::LeftAlone();  // nothing to write: a missing marker, no match
        if (!EncodeTextFileInto(edit.text, label, decoded.widePlain, out))
            return RowResult::Failed("文件的编码容纳不了新的字符"_t);
        if (out == bytes)
            return RowResult::LeftAlone();
        return std::nullopt;
    }

    // A plain replacement in a UTF-8 file, on its own bytes: whether the new bytes in written_
    // differ; nothing when the file has to be decoded instead.
    std::optional<bool> ReplaceInUtf8(const Text& insertion, std::string_view bytes, bool readsAsUtf8)
    {
        if (!matchUtf8_)
            return std::nullopt;
        const std::optional<std::string> replacement = insertion.TryToUtf8();
        if (!replacement)
            return std::nullopt;
        const std::optional<std::int64_t> replaced =
            ReplaceInUtf8File(bytes, *matchUtf8_, *replacement, s_.replaceCount < 1 ? 0 : s_.replaceCount,
                              written_, readsAsUtf8);
        if (!replaced)
            return std::nullopt;
        return *replaced > 0 && written_ != bytes;
    }

    // Puts written_ in the file's place; the old bytes go to the undo entry.
    RowResult Write(const Text& path, const std::string& fsPath, SafeRewrite& file, std::string oldBytes,
                    bool keepUndo, TextRewriteOutcome& outcome)
    {
        ItemIdentity before;
        const auto timesBefore = TimesBefore(file.targetStatus(), &before);
        file.AskPlacedStatus();
        if (!file.Append(written_) || !file.Commit())
            return RowResult::Failed(RewriteFailureReason(file) + OldBytesKeptNote(file));
        if (keepUndo)
            outcome.undo = ContentUndoEntry{path, std::move(oldBytes), fsPath, timesBefore, {}, before};
        if (file.queued()) {
            outcome.queued = true;
            // Taken while the bytes are at hand: a batch of large files leaves them in no cache.
            if (keepUndo)
                outcome.written = WrittenDigest{DigestOfBytes(written_), written_.size()};
            return {};
        }
        // What the file holds now is known here: its digest needs no second read.
        if (keepUndo)
            outcome.undo->left = RecordLeftContent(fsPath, written_, file.placedStatus());
        return {};
    }

    Text TargetLabel(const Text& label) const
    {
        switch (s_.targetEncoding) {
            case ContentEncoding::Keep:
                return label;
            case ContentEncoding::ToUtf8Signed:
                return BomLabelUtf8Signed();
            case ContentEncoding::ToUtf16Le:
                return BomLabelUtf16Le();
            case ContentEncoding::ToAnsi:
                return Text();
        }
        return label;  // a number past the list
    }

    const TextContentSettings& s_;
    ScriptRegex regex_;
    bool regexOk_ = false;
    std::optional<std::string> matchUtf8_;  // a plain replacement's text in UTF-8
    std::string written_;                   // the new bytes of a file, a buffer kept from file to file
};

// Rewriters for the threads that rewrite: each keeps a regex and a buffer, so it serves one file at
// a time. There are never more than threads.
class RewriterPool {
public:
    explicit RewriterPool(const TextContentSettings& settings) : settings_(settings) {}

    std::unique_ptr<TextContentRewriter> Take()
    {
        {
            const std::lock_guard lock(mutex_);
            if (!idle_.empty()) {
                std::unique_ptr<TextContentRewriter> rewriter = std::move(idle_.back());
                idle_.pop_back();
                return rewriter;
            }
        }
        return std::make_unique<TextContentRewriter>(settings_);
    }

    void Give(std::unique_ptr<TextContentRewriter> rewriter)
    {
        const std::lock_guard lock(mutex_);
        idle_.push_back(std::move(rewriter));
    }

private:
    const TextContentSettings& settings_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<TextContentRewriter>> idle_;
};

// One row's rewrite on a worker. A job serves one row after another: Ready gives it the next.
class TextContentJob : public FileOperationJob {
public:
    TextContentJob(RewriterPool& rewriters, bool keepUndo) : rewriters_(rewriters), keepUndo_(keepUndo) {}
    ~TextContentJob() override { OneFileAtATime::MarkDone(done_); }

    void Ready(const FileOperationItem& item, Text insertion, OneFileAtATime::DoneFlag done)
    {
        OneFileAtATime::MarkDone(done_);  // the row before, also when it was never performed
        path_ = item.path;
        fsPath_ = item.fsPath;
        insertion_ = std::move(insertion);
        done_ = std::move(done);
        outcome.Clear();
    }

    void Perform() override
    {
        std::unique_ptr<TextContentRewriter> rewriter = rewriters_.Take();
        rewriter->Rewrite(path_, fsPath_, insertion_, keepUndo_, file_, outcome);
        rewriters_.Give(std::move(rewriter));
        OneFileAtATime::MarkDone(done_);
    }

    // After the batch the rewrite may wait in has placed it.
    void SettleQueued() { TextContentRewriter::SettleQueued(file_, outcome); }
    const std::string& FsPath() const { return fsPath_; }

    TextRewriteOutcome outcome;

private:
    RewriterPool& rewriters_;  // the operation's, which outlives its jobs
    const bool keepUndo_;
    Text path_;
    std::string fsPath_;
    Text insertion_;
    OneFileAtATime::DoneFlag done_;
    std::optional<SafeRewrite> file_;  // while the rewrite is open
};

// An execution without a target folder rewrites on workers (RewriteWorkers.h), several files side by side,
// while the UI thread expands the next rows' templates and records the rows done in row order. A row whose
// file an earlier row is still rewriting waits for it (OneFileAtATime), so rows naming one file end
// as if done one after the other. Previews, executions into a target folder and executions on a
// single core (no workers) work on the UI thread; on a single core, where the rows' insertions read
// nothing of the files, a batch of rows at a time, their files put in place together (RewriteBatch).
class TextContentOperation : public FileOperation {
public:
    TextContentOperation(const TextContentSettings& settings, RenameEngine& engine)
        : s_(settings), engine_(engine), rewriters_(s_)
    {
        // A row's insertion is expanded before the earlier rows of its batch are rewritten: only
        // where it reads nothing of the file can that not tell.
        const int workers = RewriteWorkerCount();
        inBatches_ = workers == 0 && !engine_.ExpansionMayReadItem(InsertionTemplate());
    }

    FileOperationTraits Traits() const override
    {
        return {.rewritesContent = true,
                .showsOwnDetails = true,
                .workers = RewriteWorkerCount(),
                .performsInBatches = inBatches_};
    }

    void PerformBatch(std::span<FileOperationJob* const> jobs) override
    {
        if (!batch_)
            batch_.emplace();
        paths_.clear();
        for (FileOperationJob* job : jobs)
            paths_.push_back(&static_cast<TextContentJob*>(job)->FsPath());
        {
            ScopedRewriteBatch use(*batch_);
            batch_->OpenAhead(paths_, kReadAhead);
            for (FileOperationJob* job : jobs)
                job->Perform();
            batch_->Place();
        }
        for (FileOperationJob* job : jobs)
            static_cast<TextContentJob*>(job)->SettleQueued();
    }

    // One row after the other on the run's thread: no rewrite of an earlier row is still going, so
    // nothing is claimed before the rewrite.
    RowResult Apply(BatchRun& run, FileOperationItem& item) override
    {
        if (run.preview)
            return {};
        if (item.isFolder)
            return Complete(run, item, nullptr);
        if (!rowJob_)
            rowJob_ = std::make_unique<TextContentJob>(rewriters_, s_.keepUndo);
        rowJob_->Ready(item, Insertion(item), nullptr);
        rowJob_->Perform();
        return Complete(run, item, rowJob_.get());
    }

    void Prepare(BatchRun&, FileOperationItem& item, std::unique_ptr<FileOperationJob>& work) override
    {
        if (item.isFolder) {
            work.reset();
            return;
        }
        if (!work)
            work = std::make_unique<TextContentJob>(rewriters_, s_.keepUndo);
        if (inBatches_) {
            // The batch's jobs run one after the other on this thread.
            static_cast<TextContentJob*>(work.get())->Ready(item, Insertion(item), nullptr);
            return;
        }
        // Placeholders may read the file: an earlier row's rewrite of it must have ended.
        OneFileAtATime::DoneFlag done = files_.Claim(item.fsPath);
        // this operation's jobs are all TextContentJobs; the insertion once a row, as a template's
        // counters count each row once
        static_cast<TextContentJob*>(work.get())->Ready(item, Insertion(item), std::move(done));
    }

    RowResult Complete(BatchRun& run, FileOperationItem& item, FileOperationJob* work) override
    {
        if (item.isFolder)
            return RowResult::Failed("不是文件"_t);
        auto* job = static_cast<TextContentJob*>(work);
        TextRewriteOutcome& outcome = job->outcome;
        if (outcome.undo && !item.transferred)
            run.undo.Add(std::move(*outcome.undo));
        outcome.undo.reset();
        // The row shows its file as the rewrite left it, from the rewrite's own look where it
        // took one; the other rows of the same file are shown at the run's end (ChangedFileRows).
        if (outcome.result.outcome == RowOutcome::Done) {
            if (outcome.placed)
                run.list.ShowRowDetails(item.row, *outcome.placed);
            else
                run.list.RefreshRowDetails(item.row);
            item.changedFile = outcome.change;
        }
        return outcome.result;
    }

private:
    // The template of the rows' insertion; empty where there is none.
    const Text& InsertionTemplate() const
    {
        static const Text none;
        if (s_.mode == ContentMode::Convert)
            return none;
        return s_.mode == ContentMode::Replace ? s_.replaceTemplate : s_.insertTemplate;
    }

    Text Insertion(const FileOperationItem& item)
    {
        const Text& templateText = InsertionTemplate();
        if (templateText.empty())
            return templateText;
        return engine_.ExpandPlaceholders(templateText, RowPath(item.path, item.fsPath));
    }

    const TextContentSettings s_;
    RenameEngine& engine_;
    RewriterPool rewriters_;
    OneFileAtATime files_;
    std::unique_ptr<TextContentJob> rowJob_;  // Apply's, for one row after the other
    bool inBatches_ = false;
    std::optional<RewriteBatch> batch_;      // kept from batch to batch: it holds a ring
    std::vector<const std::string*> paths_;  // the files of a batch's rows
    // Files smaller than this are read with their openings, a batch at a time.
    static constexpr std::size_t kReadAhead = 64 * 1024;
};

}  // namespace

bool RunTextContentColumn(BatchRun& run)
{
    const auto* settings = std::get_if<TextContentSettings>(&run.request.settings);
    if (!settings)
        return false;
    if (settings->keepUndo) {
        run.undo.Reserve<ContentUndoEntry>(static_cast<std::size_t>(std::max(run.itemCount, 0)));
        if (!run.preview)
            ExpectRecordedStates(static_cast<std::size_t>(std::max(run.itemCount, 0)));
    }
    TextContentOperation operation(*settings, run.services.Engine());
    return RunFileOperation(run, operation);
}
