#include "batch/fileops/PathTransferColumn.h"

#include "batch/fileops/MoveOrCopy.h"
#include "batch/run/FailureReason.h"
#include "batch/run/PathText.h"
#include "batch/run/RunBatch.h"
#include "core/ProgramPaths.h"
#include "core/files/TypedPathBytes.h"
#include "core/services/Messages.h"
#include "core/services/Threads.h"
#include "platform/FileOps.h"
#include "platform/FsPath.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

std::vector<Text> PathLines(const Text& text)
{
    std::vector<Text> lines;
    const std::string& s = text.bytes();
    size_t start = 0;
    while (start < s.size()) {
        size_t end = s.find('\n', start);
        if (end == std::string::npos)
            end = s.size();
        size_t first = start;
        size_t last = end;
        while (first < last && (s[first] == ' ' || s[first] == '\t'))
            ++first;
        while (last > first && (s[last - 1] == ' ' || s[last - 1] == '\t' || s[last - 1] == '\r'))
            --last;
        lines.push_back(TypedPath(Text::FromBytes(s.substr(first, last - first))));
        start = end + 1;
    }
    return lines;
}

namespace {

// Why a source line names nothing to move or copy; empty when it names an item.
Text SourceProblem(const Text& source, const std::string& fsSource)
{
    if (!source.startsWith(Text("/")))
        return "源路径不是绝对路径"_t;
    struct stat st {};
    if (::lstat(fsSource.c_str(), &st) != 0)
        return FailureReasonOf(errno);
    return {};
}

}  // namespace

bool RunPathCopyMove(BatchRun& run)
{
    const auto* given = std::get_if<PathTransferSettings>(&run.request.settings);
    if (!given)
        return false;
    if (run.preview) {
        // Nothing to show in the list before the items are moved; a preview never executes.
        if (!run.autoRun)
            ShowMessage("此栏目无需预览：执行时，左边每行的源路径移动或复制到右边同一行的目标路径。"_t);
        return true;
    }
    const PathTransferSettings& settings = *given;
    const std::vector<Text> sources = PathLines(settings.sourcePaths);
    const std::vector<Text> targets = PathLines(settings.targetPaths);
    run.itemCount = 0;
    // Without a single source line the list stays as it was, and the run says it did nothing.
    if (std::all_of(sources.begin(), sources.end(), [](const Text& line) { return line.empty(); }))
        return true;
    run.list.ClearRows();
    ProcessPendingEvents();
    run.undo.copyMode = settings.copy;
    // A typed line names a folder or file in GBK as the list shows it.
    TypedPathResolver typed;

    for (size_t line = 0; line < sources.size(); ++line) {
        const Text& source = sources[line];
        if (source.empty())
            continue;  // a blank line keeps the pairing of the lines after it
        ++run.itemCount;
        const std::string fsSource = typed.FsPathOf(source);
        if (const Text problem = SourceProblem(source, fsSource); !problem.empty()) {
            run.RecordFailure(source, problem);
            continue;
        }
        Text target = line < targets.size() ? targets[line] : Text();
        TransferOutcome outcome;
        if (!target.empty()) {
            // A relative target lies in the program's folder, by that folder's own bytes.
            const std::string fsTarget = target.startsWith(Text("/"))
                                             ? typed.FsPathOf(target)
                                             : JoinFsPath(ProgramFolder(), target.ToFsName());
            outcome = MoveOrCopyItem(fsSource, fsTarget, !settings.copy, std::nullopt,
                                     &run.undo.createdFolders, &run.services.Duplicates());
        }
        for (PathChangeEntry& change : outcome.changes)
            run.undo.Add(std::move(change));
        if (outcome.ok())
            run.list.AddLocalRow(outcome.finalPath);
        else if (target.empty())
            run.RecordFailure(source, "没有目标路径"_t);
        else
            run.RecordFailure(source, TransferFailureReason(outcome));
        if (outcome.status == TransferStatus::Stopped || !run.KeepGoing())
            break;
        ProcessPendingEvents();
    }
    return true;
}
