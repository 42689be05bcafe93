#include "batch/columns/FileTimeColumn.h"

#include "batch/columns/FileOperationRun.h"
#include "batch/columns/FileTimeSettings.h"
#include "batch/run/FailureReason.h"
#include "batch/run/RowMarks.h"
#include "core/text/Dates.h"
#include "platform/FileTimes.h"

#include <unistd.h>

#include <cerrno>

namespace {

Text CreationTimeReason()
{
    return "本系统不能设置创建时间"_t;
}

class FileTimeOperation : public FileOperation {
public:
    explicit FileTimeOperation(const FileTimeSettings& settings) : s_(settings) {}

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
        const int handle = platform::OpenFileForTimes(item.fsPath);
        const int openError = handle < 0 ? OpenError(item.fsPath) : 0;
        TimeUndoEntry undo{item.path, {}, {}, {}, item.fsPath};
        const bool read = handle >= 0 &&
                          platform::GetFileTimes(handle, &undo.created, &undo.modified, &undo.accessed) &&
                          platform::GetExactFileTimes(handle, undo.exact);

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
        const auto setOne = [&](bool wanted, const QDateTime& when, bool modification, ListColumn column) {
            if (!wanted)
                return;
            int error = openError ? openError : read ? 0 : EIO;
            if (!error)
                error = platform::SetFileTimesFromDates(handle, modification ? &when : nullptr,
                                                        modification ? nullptr : &when);
            if (error) {
                fail(FailureReasonOf(error));
                return;
            }
            marks += DoneMark();
            anyDone = true;
            run.list.SetCellText(item.row, column, FormatDateTime(0, {}, when));
        };
        setOne(s_.setModified, s_.modified, true, kColumnModified);
        setOne(s_.setAccessed, s_.accessed, false, kColumnAccessed);
        platform::CloseFileForTimes(handle);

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
    // Why OpenFileForTimes refused the file: it tells no errno of its own.
    static int OpenError(const std::string& fsPath)
    {
        return ::access(fsPath.c_str(), F_OK) == 0 ? EACCES : ENOENT;
    }

    FileTimeSettings s_;
};

}  // namespace

bool RunFileTimeColumn(BatchRun& run)
{
    const auto* settings = std::get_if<FileTimeSettings>(&run.request.settings);
    if (!settings)
        return false;
    FileTimeOperation operation(*settings);
    return RunFileOperation(run, operation);
}
