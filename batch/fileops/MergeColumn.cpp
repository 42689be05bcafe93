#include "batch/fileops/MergeColumn.h"

#include "batch/fileops/MadeFilesList.h"
#include "batch/fileops/PlaceNewFile.h"
#include "batch/fileops/SplitMergeSettings.h"
#include "batch/run/FailureReason.h"
#include "batch/run/RowMarks.h"
#include "batch/undo/LeftState.h"
#include "core/config/AtomicFile.h"
#include "core/files/FolderNaming.h"
#include "core/services/Threads.h"
#include "core/text/FtpPathText.h"
#include "naming/expand/PathTemplate.h"
#include "platform/FileOps.h"
#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <map>
#include <set>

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

// Appends the file's content; 0 or an errno.
int AppendFile(const std::string& fsPath, NewFilePlacement& out)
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
    }
    ::close(fd);
    return error;
}

// The merged file of each group, and why a group is refused before anything is written: its
// file would be one of the run's inputs, or another group's merged file too.
struct GroupOutput {
    std::string path;
    Text refusal;
};

std::vector<GroupOutput> PlanOutputs(BatchRun& run, const MergeColumnSettings& settings,
                                     const std::vector<Group>& groups)
{
    std::vector<GroupOutput> outputs;
    std::map<std::string, int> uses;
    std::vector<std::string> resolved;
    bool anyExists = false;
    for (const Group& group : groups) {
        const int first = group.rows.front();
        const std::optional<std::string> expanded = ExpandedOutputPath(
            run, settings.pathTemplate, RowFullPath(run.list, first), run.list.RowFsPath(first));
        if (expanded)
            outputs.push_back({*expanded, Text()});
        else
            outputs.push_back({run.list.RowFsPath(first), DotElementReason()});
        resolved.push_back(expanded ? platform::ResolvedPath(*expanded) : std::string());
        if (expanded)
            ++uses[resolved.back()];
        anyExists = anyExists || platform::ItemExists(outputs.back().path);
    }
    // Only a merged file that exists already can be one of the inputs.
    std::set<std::string> inputs;
    if (anyExists)
        for (const Group& group : groups)
            for (int row : group.rows)
                inputs.insert(platform::ResolvedPath(run.list.RowFsPath(row)));
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        if (!outputs[i].refusal.empty())
            continue;
        if (inputs.count(resolved[i]))
            outputs[i].refusal = MergeIntoInputReason();
        else if (uses[resolved[i]] > 1)
            outputs[i].refusal = "多组文件将合并到同一个文件"_t;
    }
    return outputs;
}

void FailGroup(BatchRun& run, const Group& group, const std::string& output, const Text& reason)
{
    for (int row : group.rows)
        run.list.SetCellText(row, kColumnPreview, FailedMark());
    run.RecordFailure(FsPathTextInFolders(output), reason);
}

// One merged file; false when the run must stop.
bool MergeGroup(BatchRun& run, const MergeColumnSettings& settings, const Group& group,
                const GroupOutput& planned, int& ordinal)
{
    const std::string& output = planned.path;
    if (!planned.refusal.empty()) {
        FailGroup(run, group, output, planned.refusal);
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
        const std::uint64_t before = out.size();
        if (const int error = AppendFile(part, out)) {
            out.TruncateTo(before);  // nothing of a part that could not be read whole
            run.list.SetCellText(row, kColumnPreview, FailedMark());
            run.RecordFailure(RowFullPath(run.list, row), FailureReasonOf(error));
            if (!out.ok())
                break;  // the merged file itself cannot be written
        } else {
            entry.partPaths.push_back(part);
            appendedRows.push_back(row);
        }
        if (!run.AfterRow(++ordinal))
            return false;
    }

    if (appendedRows.empty())
        return true;  // no part could be read: nothing is written, not even an empty file
    const TransferOutcome placed = out.Place(&run.services.Duplicates());
    if (placed.status != TransferStatus::Done) {
        for (int row : appendedRows)
            run.list.SetCellText(row, kColumnPreview, FailedMark());
        if (placed.status != TransferStatus::Skipped && placed.status != TransferStatus::Stopped)
            run.RecordFailure(FsPathTextInFolders(output), TransferFailureReason(placed));
        return placed.status != TransferStatus::Stopped;
    }
    entry.merged = {placed.finalPath, KeptPathOf(placed)};
    for (int row : appendedRows)
        run.list.SetCellText(row, kColumnPreview, DoneMark());
    if (settings.deleteSources) {
        // Each part is put aside, not removed: undo gives it back whole.
        entry.keptParts.resize(entry.partPaths.size());
        for (std::size_t i = 0; i < entry.partPaths.size(); ++i)
            if (const int error =
                    KeepAsideForUndo(entry.partPaths[i], entry.keptParts[i], platform::AsideFor::Removal)) {
                entry.keptParts[i].clear();  // it stays where it is
                run.RecordFailure(FsPathTextInFolders(entry.partPaths[i]), FailureReasonOf(error));
                run.list.SetCellText(appendedRows[i], kColumnPreview, FailedMark());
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
    const std::vector<Group> groups = GroupRows(run, settings.allInOne);
    const std::vector<GroupOutput> outputs = PlanOutputs(run, settings, groups);
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (!MergeGroup(run, settings, groups[i], outputs[i], ordinal))
            break;

    std::vector<std::string> merged;
    for (const MergeUndoEntry& entry : run.undo.EntriesOf<MergeUndoEntry>())
        merged.push_back(entry.merged.path);
    ListAfterRun(run.list, merged, settings.listMerged, settings.deleteSources);
    return true;
}
