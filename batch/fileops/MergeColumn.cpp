#include "batch/fileops/MergeColumn.h"

#include "batch/fileops/MadeFilesList.h"
#include "batch/fileops/PlaceNewFile.h"
#include "batch/fileops/SplitMergeSettings.h"
#include "batch/run/FailureReason.h"
#include "batch/run/RowMarks.h"
#include "core/config/AtomicFile.h"
#include "core/services/Threads.h"
#include "core/text/FtpPathText.h"
#include "naming/expand/PathTemplate.h"
#include "platform/FileOps.h"
#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace {

struct Group {
    std::vector<int> rows;  // list rows, in order
};

// The groups of rows that go into one merged file each; FTP rows are marked and left out.
std::vector<Group> GroupRows(BatchRun& run, bool allInOne)
{
    std::vector<Group> groups;
    Text groupFolder;
    for (int i = 1; i <= run.itemCount; ++i) {
        const int row = run.RowOfItem(i);
        if (IsFtpPath(RowFullPath(run.list, row))) {
            run.list.SetCellText(row, kColumnPreview, "不支持FTP"_t);
            continue;
        }
        if (run.IsParentEntry(i, row))
            continue;
        const Text folder = run.list.CellText(row, kColumnFolder);
        if (groups.empty() || (!allInOne && folder != groupFolder))
            groups.emplace_back();
        groupFolder = folder;
        groups.back().rows.push_back(row);
    }
    return groups;
}

// Appends the file's content; with `keep`, also into *keep. 0 or an errno.
int AppendFile(const std::string& fsPath, NewFilePlacement& out, std::string* keep)
{
    int error = 0;
    const int fd = platform::OpenRegularFile(fsPath, error);  // never waits on a FIFO
    if (fd < 0)
        return error;
    std::string buffer(1 << 20, '\0');
    while (!error) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            error = errno;
        if (n <= 0)
            break;
        const std::string_view piece(buffer.data(), static_cast<std::size_t>(n));
        if (!out.Append(piece))
            error = ENOSPC;
        else if (keep)
            keep->append(piece);
    }
    ::close(fd);
    return error;
}

bool IsOneOfInputs(BatchRun& run, const Group& group, const std::string& output)
{
    if (!platform::ItemExists(output))
        return false;
    const std::string resolved = platform::ResolvedPath(output);
    for (int row : group.rows)
        if (platform::ResolvedPath(run.list.RowFsPath(row)) == resolved)
            return true;
    return false;
}

void FailGroup(BatchRun& run, const Group& group, const std::string& output, const Text& reason)
{
    for (int row : group.rows)
        run.list.SetCellText(row, kColumnPreview, FailedMark());
    run.RecordFailure(Text::FromFsName(output), reason);
}

// One merged file; false when the run must stop.
bool MergeGroup(BatchRun& run, const MergeColumnSettings& settings, const Group& group, int& ordinal)
{
    const int first = group.rows.front();
    const std::optional<std::string> expanded = ExpandedOutputPath(
        run, settings.pathTemplate, RowFullPath(run.list, first), run.list.RowFsPath(first));
    if (!expanded) {
        FailGroup(run, group, run.list.RowFsPath(first), DotElementReason());
        ordinal += static_cast<int>(group.rows.size());
        return run.KeepGoing();
    }
    const std::string& output = *expanded;
    if (IsOneOfInputs(run, group, output)) {
        FailGroup(run, group, output, MergeIntoInputReason());
        ordinal += static_cast<int>(group.rows.size());
        return run.KeepGoing();
    }
    NewFilePlacement out(output, &run.undo.createdFolders);
    if (!out.ok()) {
        TransferOutcome failed = out.Place(nullptr);
        FailGroup(run, group, output, TransferFailureReason(failed));
        ordinal += static_cast<int>(group.rows.size());
        return run.KeepGoing();
    }

    MergeUndoEntry entry;
    std::vector<int> appendedRows;
    for (int row : group.rows) {
        const std::string part = run.list.RowFsPath(row);
        run.list.SetCellText(row, kColumnPreview, WorkingMark());
        std::string bytes;
        const std::uint64_t before = out.size();
        if (const int error = AppendFile(part, out, settings.deleteSources ? &bytes : nullptr)) {
            out.TruncateTo(before);  // nothing of a part that could not be read whole
            run.list.SetCellText(row, kColumnPreview, FailedMark());
            run.RecordFailure(RowFullPath(run.list, row), FailureReasonOf(error));
            if (!out.ok())
                break;  // the merged file itself cannot be written
        } else {
            entry.partPaths.push_back(part);
            entry.partBytes.push_back(std::nullopt);
            if (settings.deleteSources)
                entry.partBytes.back() = std::move(bytes);
            appendedRows.push_back(row);
        }
        if (!run.AfterRow(++ordinal))
            return false;
    }

    const TransferOutcome placed = out.Place(&run.services.Duplicates());
    if (placed.status != TransferStatus::Done) {
        for (int row : appendedRows)
            run.list.SetCellText(row, kColumnPreview, FailedMark());
        if (placed.status != TransferStatus::Skipped && placed.status != TransferStatus::Stopped)
            run.RecordFailure(Text::FromFsName(output), TransferFailureReason(placed));
        return placed.status != TransferStatus::Stopped;
    }
    entry.merged = {placed.finalPath, KeptPathOf(placed)};
    for (int row : appendedRows)
        run.list.SetCellText(row, kColumnPreview, DoneMark());
    if (settings.deleteSources) {
        for (std::size_t i = 0; i < entry.partPaths.size(); ++i)
            if (const int error = platform::RemoveItemTree(entry.partPaths[i])) {
                run.RecordFailure(Text::FromFsName(entry.partPaths[i]), FailureReasonOf(error));
                run.list.SetCellText(appendedRows[i], kColumnPreview, FailedMark());
                entry.partBytes[i].reset();  // it stays on disk: undo must not write it again
            }
    }
    run.undo.Add(std::move(entry));
    return true;
}

}  // namespace

Text MergeIntoInputReason()
{
    return "合并后的文件不能是被合并的文件之一"_t;
}

bool RunMerge(BatchRun& run)
{
    const auto* given = std::get_if<MergeColumnSettings>(&run.request.settings);
    if (!given)
        return false;
    if (AnswerPreview(run))
        return true;
    const MergeColumnSettings& settings = *given;
    int ordinal = 0;
    for (const Group& group : GroupRows(run, settings.allInOne))
        if (!MergeGroup(run, settings, group, ordinal))
            break;

    std::vector<std::string> merged;
    for (const MergeUndoEntry& entry : run.undo.EntriesOf<MergeUndoEntry>())
        merged.push_back(entry.merged.path);
    ListAfterRun(run.list, merged, settings.listMerged, settings.deleteSources);
    return true;
}
