#include "batch/columns/FileTimeColumn.h"

#include "batch/columns/FileOperationRun.h"
#include "batch/columns/FileTimeSettings.h"
#include "batch/run/FailureReason.h"
#include "batch/run/RowMarks.h"
#include "batch/undo/MetadataLeft.h"
#include "platform/FileStatusBatch.h"
#include "platform/FileTimesByName.h"
#include "platform/UsableCores.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

Text CreationTimeReason()
{
    return "本系统不能设置创建时间"_t;
}

// The row's mark when the other ticked times were set but a ticked creation time was not.
Text DoneWithoutCreationTimeMark()
{
    return DoneMark() + "（未设置创建时间，本系统不能设置）"_t;
}

// A time the run sets on every file, converted once: local-time conversions are slow.
std::optional<timespec> TimeToSet(bool wanted, const QDateTime& when)
{
    if (!wanted)
        return std::nullopt;
    return timespec{static_cast<time_t>(when.toSecsSinceEpoch()), 0};
}

// A folder kept open for the rows of that folder, which come one after the other: a name is
// found in an open folder faster than a whole path. The jobs of its rows share it, so that it
// stays open on the worker while the next folder is opened.
class OpenFolder {
public:
    explicit OpenFolder(std::string_view path)
        : path_(path), fd_(::open(path_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC))
    {
        keepsTimesAsSet_ = fd_ >= 0 && platform::KeepsWholeSecondTimesAsSet(fd_, device_);
    }
    ~OpenFolder()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    const std::string& Path() const { return path_; }
    bool IsOpen() const { return fd_ >= 0; }
    int Fd() const { return fd_; }
    // Whether a whole-second time set on a file of this folder's file system is kept as set.
    bool KeepsTimesAsSetOn(dev_t device) const { return keepsTimesAsSet_ && device == device_; }

private:
    std::string path_;
    int fd_;
    dev_t device_ = 0;
    bool keepsTimesAsSet_ = false;
};

// The files whose times the run has set so far, by device and inode: a later row that names one of
// them again (a second hard link, a link and its target, a file listed twice) must record what the
// earlier row left, not what its worker read before that row's set. Used by the finishing thread
// alone, which sets the times in row order.
//
// A filter of 16 bits a row (three bits a file): a row costs no allocation and the run touches few
// pages, where a run sets the times of a hundred thousand files. It may say that a file was set when
// it was not (about one row in two hundred): that row only reads its times once more.
class FilesSetSoFar {
public:
    explicit FilesSetSoFar(std::size_t rows)
        : bits_(std::bit_ceil(std::max<std::size_t>(16 * rows, 4096)) / 64)
    {
    }

    bool MayContain(const platform::FileNode& node) const
    {
        const std::uint64_t hash = HashOf(node);
        for (int k = 0; k < kBitsAFile; ++k)
            if (!(bits_[Word(hash, k)] & Bit(hash, k)))
                return false;
        return true;
    }

    void Add(const platform::FileNode& node)
    {
        const std::uint64_t hash = HashOf(node);
        for (int k = 0; k < kBitsAFile; ++k)
            bits_[Word(hash, k)] |= Bit(hash, k);
    }

private:
    static constexpr int kBitsAFile = 3;

    static std::uint64_t HashOf(const platform::FileNode& node)
    {
        std::uint64_t h = static_cast<std::uint64_t>(node.inode) * 0x9e3779b97f4a7c15ULL ^
                          static_cast<std::uint64_t>(node.device) * 0xc2b2ae3d27d4eb4fULL;
        h ^= h >> 29;
        return h * 0xbf58476d1ce4e5b9ULL;
    }
    // The k-th bit of a hash, by double hashing.
    std::size_t Position(std::uint64_t hash, int k) const
    {
        const std::uint64_t step = (hash >> 32) | 1;
        return static_cast<std::size_t>((hash + static_cast<std::uint64_t>(k) * step) &
                                        (bits_.size() * 64 - 1));
    }
    std::size_t Word(std::uint64_t hash, int k) const { return Position(hash, k) / 64; }
    std::uint64_t Bit(std::uint64_t hash, int k) const
    {
        return std::uint64_t{1} << (Position(hash, k) % 64);
    }

    std::vector<std::uint64_t> bits_;
};

// The file work of one row: the times before (for undo) on a worker, then the ticked times on the
// finishing thread, while the workers read the next rows. The times are set in row order; a row
// whose file an earlier row set reads its times again there, after that set, so that rows naming
// one file record as if done one after the other and undo, newest first, ends with the times the
// file had before the run. Without `filesSet` the rows go one after the other through one thread
// (read, set, read, set): every read comes after the sets of the rows before, and none is read
// twice. On one core the rows come in batches whose times are all read first (in one system
// call): there a row whose file an earlier row of its batch sets reads again. A job serves one row after
// another: Ready gives it the next.
class FileTimeJob : public FileOperationJob {
public:
    FileTimeJob(const std::optional<timespec>& modified, const std::optional<timespec>& accessed,
                FilesSetSoFar* filesSet)
        : modified_(modified),
          accessed_(accessed),
          modifiedKeptAsSet_(!modified || platform::IsWholeSecondTimeKeptAsSet(*modified)),
          filesSet_(filesSet)
    {
    }

    // The row whose file is at `path` (taken; the job's room for a path goes back in its place),
    // its name at `nameAt` in the open `folder`, or the whole path without one.
    void Ready(std::string& path, const std::shared_ptr<const OpenFolder>& folder, std::size_t nameAt)
    {
        fsPath.swap(path);
        path.clear();
        if (folder_ != folder)
            folder_ = folder;
        nameAt_ = nameAt;
        before = {};
        left = {};
        node_ = {};
        readError = 0;
        setError = 0;
        readAgain_ = false;
    }

    void Perform() override { readError = platform::ReadTimesOfWritableFile(At(), Name(), before, &node_); }

    // Perform in a batch: where the row's status is read, for the status read (see PerformBatch).
    void AskStatus(platform::FileStatusRequest& request) const
    {
        request.folder = At();
        request.name = Name();
    }
    void PerformWith(const platform::FileStatusRequest& answer)
    {
        readError = answer.error ? answer.error
                                 : platform::TimesOfWritableFile(At(), Name(), answer.status, before, &node_);
    }
    // The file as read, where it was read.
    const platform::FileNode* ReadNode() const { return readError ? nullptr : &node_; }
    // An earlier row of the batch names the same file: its times are read again after that set.
    void ReadAgainAfterEarlierRows() { readAgain_ = true; }

    void Finish() override
    {
        if (readError)
            return;
        // The worker may have read this row's times before an earlier row of the same file set them:
        // what that row left is read now.
        if (readAgain_ || (filesSet_ && filesSet_->MayContain(node_))) {
            readError = platform::ReadTimesOfWritableFile(At(), Name(), before, &node_);
            if (readError)
                return;
        }
        // Both ticked times in one call: they succeed or fail together.
        setError = platform::SetFileTimesAt(At(), Name(), modified_ ? &*modified_ : nullptr,
                                            accessed_ ? &*accessed_ : nullptr);
        if (setError)
            return;
        if (filesSet_)
            filesSet_->Add(node_);
        // What the change left. Where the file system keeps the time as set, that is known: the
        // file read before and the time set (or kept). The finishing thread sets the run's pace,
        // and a second call a row here would make it half as fast. Elsewhere it is read, here
        // beside the change rather than by the whole path later.
        if (modifiedKeptAsSet_ && InFolder() && folder_->KeepsTimesAsSetOn(node_.device)) {
            left = TimeLeftKnown(node_.inode, modified_ ? *modified_ : before.modified);
            return;
        }
        struct stat status {};
        if (::fstatat(At(), Name(), &status, 0) == 0)
            left = TimeLeftOf(status);
    }

    std::string fsPath;
    platform::ExactFileTimes before;
    TimeLeft left;
    int readError = 0;
    int setError = 0;

private:
    bool InFolder() const { return folder_ && folder_->IsOpen(); }
    int At() const { return InFolder() ? folder_->Fd() : AT_FDCWD; }
    const char* Name() const { return fsPath.c_str() + (InFolder() ? nameAt_ : 0); }

    std::shared_ptr<const OpenFolder> folder_;
    std::size_t nameAt_ = 0;  // where the name begins in fsPath
    std::optional<timespec> modified_;
    std::optional<timespec> accessed_;
    bool modifiedKeptAsSet_;
    FilesSetSoFar* filesSet_;  // with workers alone
    bool readAgain_ = false;   // see ReadAgainAfterEarlierRows
    platform::FileNode node_;  // the file as read before the change
};

class FileTimeOperation : public FileOperation {
public:
    FileTimeOperation(const FileTimeSettings& settings, int rows)
        : s_(settings),
          modified_(TimeToSet(settings.setModified, settings.modified)),
          accessed_(TimeToSet(settings.setAccessed, settings.accessed)),
          workers_(platform::UsableCores() > 1 ? 2 : 0)
    {
        if (workers_ > 0)
            filesSet_.emplace(static_cast<std::size_t>(std::max(rows, 0)));
        else
            statuses_.emplace();
    }

    FileOperationTraits Traits() const override
    {
        // Two workers read ahead while the finishing thread sets. On one core, threads that hand
        // rows to each other only take turns on it and wake each other: there the run's own
        // thread reads the times of a batch of rows in one call, then sets each.
        return {.writesOwnMark = true,
                .changesMetadata = true,
                .workers = workers_,
                .finishingThread = workers_ > 0,
                .stepsReadCells = false,
                .rowsInBatches = true,
                .performsInBatches = workers_ == 0};
    }

    void PerformBatch(std::span<FileOperationJob* const> jobs) override
    {
        requests_.resize(jobs.size());
        for (std::size_t k = 0; k < jobs.size(); ++k)
            static_cast<const FileTimeJob*>(jobs[k])->AskStatus(requests_[k]);  // all FileTimeJobs
        statuses_->Read(requests_);
        for (std::size_t k = 0; k < jobs.size(); ++k)
            static_cast<FileTimeJob*>(jobs[k])->PerformWith(requests_[k]);
        // The batches before were set before this one was read: only a file that an earlier row
        // of this batch sets too is read again (a few dozen comparisons, where a set of all the
        // run's files would cost a cache miss a row).
        for (std::size_t k = 1; k < jobs.size(); ++k) {
            auto* job = static_cast<FileTimeJob*>(jobs[k]);
            const platform::FileNode* node = job->ReadNode();
            if (!node)
                continue;
            for (std::size_t j = 0; j < k; ++j) {
                const platform::FileNode* earlier = static_cast<const FileTimeJob*>(jobs[j])->ReadNode();
                if (earlier && earlier->inode == node->inode && earlier->device == node->device) {
                    job->ReadAgainAfterEarlierRows();
                    break;
                }
            }
        }
    }

    RowResult Apply(BatchRun& run, FileOperationItem& item) override
    {
        if (run.preview)
            return {};
        // The steps one after the other, with one job for all rows: each row is read right
        // before its set.
        if (!job_)
            job_ = std::make_unique<FileTimeJob>(modified_, accessed_, nullptr);
        Prepare(run, item, job_);
        if (job_) {
            job_->Perform();
            job_->Finish();
        }
        return Complete(run, item, job_.get());
    }

    void Prepare(BatchRun&, FileOperationItem& item, std::unique_ptr<FileOperationJob>& work) override
    {
        if (item.isFolder || (!modified_ && !accessed_)) {
            work.reset();
            return;
        }
        if (!work)
            work = std::make_unique<FileTimeJob>(modified_, accessed_, filesSet_ ? &*filesSet_ : nullptr);
        auto* job = static_cast<FileTimeJob*>(work.get());  // this operation's jobs are all FileTimeJobs
        const std::size_t slash = item.fsPath.rfind('/');
        if (slash == std::string::npos || slash + 1 == item.fsPath.size()) {
            job->Ready(item.fsPath, nullptr, 0);
            return;
        }
        const std::string_view folder(item.fsPath.data(), slash == 0 ? 1 : slash);
        if (!folder_ || folder_->Path() != folder)
            folder_ = std::make_shared<const OpenFolder>(folder);
        job->Ready(item.fsPath, folder_, slash + 1);
    }

    RowResult Complete(BatchRun& run, FileOperationItem& item, FileOperationJob* work) override
    {
        if (item.isFolder) {
            run.list.SetCellText(item.row, kColumnPreview, Text());
            return RowResult::LeftAlone();
        }
        auto* job = static_cast<FileTimeJob*>(work);
        bool anySet = false;
        Text reasons;
        FileListAccess::RowTimes shown;
        const auto fail = [&](const Text& reason) {
            if (!reasons.empty())
                reasons += "；"_t;
            reasons += reason;
        };
        bool timesFailed = false;
        const auto outcome = [&](const std::optional<timespec>& time, int setError,
                                 std::optional<std::int64_t>& cell) {
            if (!time)
                return;
            if (const int error = job->readError ? job->readError : setError) {
                if (!timesFailed)  // both times come from one call: one reason
                    fail(FailureReasonOf(error));
                timesFailed = true;
                return;
            }
            anySet = true;
            cell = time->tv_sec;
        };
        if (job) {
            outcome(modified_, job->setError, shown.modified);
            outcome(accessed_, job->setError, shown.accessed);
        }

        // A ticked creation time (a stored setting; the panel cannot tick it) is never set. It
        // alone fails a row only where nothing else was set or something else failed too; beside
        // the times that were set, the row's mark says it was left out.
        const bool creationLeftOut = s_.setCreated && anySet && reasons.empty();
        if (s_.setCreated && !creationLeftOut)
            fail(CreationTimeReason());
        // One mark a row: a row where any ticked time failed is ×, whatever else was set (the
        // time cells show what was, the failure list says what was not).
        const Text marks = !reasons.empty()  ? FailedMark()
                           : creationLeftOut ? DoneWithoutCreationTimeMark()
                           : anySet          ? DoneMark()
                                             : Text();
        run.list.SetRowTimes(item.row, shown, marks);
        if (shown.modified || shown.accessed) {
            // Setting times leaves the file the one that was read.
            item.changedFile = FileChange{*job->ReadNode(), *job->ReadNode()};
            if (!item.transferred)
                // The list copies the path: the job's room for it serves a later row.
                run.undo.ListFor<TimeUndoEntry>().push_back(job->fsPath, job->before, job->left);
        }
        if (!reasons.empty())
            return RowResult::Failed(reasons);
        if (marks.empty())
            return RowResult::LeftAlone();
        return {};
    }

private:
    FileTimeSettings s_;
    std::optional<timespec> modified_;
    std::optional<timespec> accessed_;
    int workers_;
    std::shared_ptr<const OpenFolder> folder_;           // the folder of the last row
    std::optional<FilesSetSoFar> filesSet_;              // with workers alone
    std::unique_ptr<FileOperationJob> job_;              // Apply's
    std::optional<platform::FileStatusBatch> statuses_;  // on one core
    std::vector<platform::FileStatusRequest> requests_;  // a batch's
};

}  // namespace

bool RunFileTimeColumn(BatchRun& run)
{
    const auto* settings = std::get_if<FileTimeSettings>(&run.request.settings);
    if (!settings)
        return false;
    FileTimeOperation operation(*settings, run.itemCount);
    if (!run.preview)
        run.undo.Reserve<TimeUndoEntry>(static_cast<std::size_t>(run.itemCount));
    return RunFileOperation(run, operation);
}
