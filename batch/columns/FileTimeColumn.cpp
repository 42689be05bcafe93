#include "batch/columns/FileTimeColumn.h"

#include "batch/columns/FileOperationRun.h"
#include "batch/columns/FileTimeSettings.h"
#include "batch/run/FailureReason.h"
#include "batch/run/RowMarks.h"
#include "core/text/Dates.h"
#include "platform/FileTimesByName.h"
#include "platform/FsPath.h"

#include <fcntl.h>
#include <unistd.h>

#include <optional>

namespace {

Text CreationTimeReason()
{
    return "本系统不能设置创建时间"_t;
}

// A time the run sets on every file, converted once: local-time conversions are slow.
struct TimeToSet {
    TimeToSet(bool wanted, const QDateTime& when)
    {
        if (wanted) {
            spec = timespec{static_cast<time_t>(when.toSecsSinceEpoch()), 0};
            cellText = FormatDateTime(0, {}, when);
        }
    }
    std::optional<timespec> spec;
    Text cellText;  // what the list's time column shows afterwards
};

// The folder of the last row, kept open: the rows of a folder come one after the other, and a
// name is found in an open folder faster than a whole path.
class FolderHandle {
public:
    FolderHandle() = default;
    ~FolderHandle() { Close(); }
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;
    // The folder to give with `name`, or AT_FDCWD with the whole path when it cannot be opened.
    int For(const std::string& fsPath, std::string& name)
    {
        auto [folder, fileName] = SplitFsPath(fsPath);
        if (folder != folder_) {
            Close();
            folder_ = folder;
            fd_ = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        }
        name = fd_ >= 0 ? std::move(fileName) : fsPath;
        return fd_ >= 0 ? fd_ : AT_FDCWD;
    }

private:
    void Close()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }
    std::string folder_;
    int fd_ = -1;
};

class FileTimeOperation : public FileOperation {
public:
    explicit FileTimeOperation(const FileTimeSettings& settings)
        : s_(settings),
          modified_(settings.setModified, settings.modified),
          accessed_(settings.setAccessed, settings.accessed)
    {
    }

    FileOperationTraits Traits() const override { return {.writesOwnMark = true}; }

    bool Apply(BatchRun& run, FileOperationItem& item) override
    {
        if (run.preview)
            return true;
        if (item.isFolder) {
            item.leftAlone = true;
            run.list.SetCellText(item.row, kColumnPreview, Text());
            return true;
        }
        std::string name;
        const int folder = folder_.For(item.fsPath, name);
        // The dates beside the exact times are not needed to undo; reading them as dates is slow.
        TimeUndoEntry undo{item.path, {}, {}, {}, item.fsPath};
        const int readError = platform::ReadTimesOfWritableFile(folder, name.c_str(), undo.exact);

        Text marks;
        Text reasons;
        bool anyDone = false;
        const auto fail = [&](const Text& reason) {
            marks += FailedMark();
            if (!reasons.empty())
                reasons += "；"_t;
            reasons += reason;
        };
        if (s_.setCreated)
            fail(CreationTimeReason());
        const auto setOne = [&](const TimeToSet& time, bool modification, ListColumn column) {
            if (!time.spec)
                return;
            int error = readError;
            if (!error)
                error = platform::SetFileTimesAt(folder, name.c_str(), modification ? &*time.spec : nullptr,
                                                 modification ? nullptr : &*time.spec);
            if (error) {
                fail(FailureReasonOf(error));
                return;
            }
            marks += DoneMark();
            anyDone = true;
            run.list.SetCellText(item.row, column, time.cellText);
        };
        setOne(modified_, true, kColumnModified);
        setOne(accessed_, false, kColumnAccessed);

        run.list.SetCellText(item.row, kColumnPreview, marks);
        if (!reasons.empty())
            run.RecordFailure(item.path, reasons);
        if (anyDone && !item.transferred)
            run.undo.Add(std::move(undo));
        if (marks.empty())
            item.leftAlone = true;
        return true;
    }

private:
    FileTimeSettings s_;
    TimeToSet modified_;
    TimeToSet accessed_;
    FolderHandle folder_;
};

}  // namespace

bool RunFileTimeColumn(BatchRun& run)
{
    const auto* settings = std::get_if<FileTimeSettings>(&run.request.settings);
    if (!settings)
        return false;
    FileTimeOperation operation(*settings);
    if (!run.preview)
        run.undo.Reserve<TimeUndoEntry>(static_cast<std::size_t>(run.itemCount));
    return RunFileOperation(run, operation);
}
