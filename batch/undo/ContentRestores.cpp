#include "batch/undo/ContentRestores.h"

#include "batch/undo/WrittenFilesReversal.h"
#include "core/threads/JobPipeline.h"
#include "platform/rewrite/OneFileAtATime.h"
#include "platform/rewrite/RewriteWorkers.h"

namespace {

constexpr std::size_t kCapacity = 64;

const Text& PathOf(const ContentUndoEntry& e)
{
    return e.path;
}

const Text& PathOf(const ShortcutUndoEntry& e)
{
    return e.shortcutPath;
}

// One change on its way through the workers.
template <typename Entry>
struct Restore {
    const Entry* change = nullptr;
    std::size_t index = 0;
    std::string file;
    OneFileAtATime::DoneFlag done;
    Text reason;  // empty: restored
    Text note;
};

template <typename Entry>
void RestoreAll(const std::vector<Entry>& changes, std::vector<bool>& restored, RunProgress& progress,
                std::map<std::string, Text>& notes)
{
    using Job = Restore<Entry>;
    JobPipeline<Job> pipeline(
        RewriteWorkerCount(),
        [](Job& job) {
            const Entry& e = *job.change;
            job.reason = WriteBackContent(job.file, e.bytes, e.left, e.timesBefore, e.before, &job.note);
            OneFileAtATime::MarkDone(job.done);
        },
        kCapacity);
    OneFileAtATime files;
    bool ending = false;
    int position = 0;  // the progress's count of changes looked at
    // A restore that ran changed its file, also after a stop: its outcome is recorded.
    const auto settleOldest = [&] {
        bool performed = false;
        Job job = pipeline.Pop(performed);
        OneFileAtATime::MarkDone(job.done);
        if (!performed)
            return;
        if (!job.reason.empty()) {
            progress.RecordFailure(PathOf(*job.change), job.reason);
        } else {
            restored[job.index] = true;
            if (!job.note.empty())
                notes[job.file] = job.note;
        }
        ++position;
        if (ending) {
            progress.CountRowDoneAfterEnd();
        } else if (!progress.AfterRow(position)) {
            ending = true;
            pipeline.Stop();
        }
    };
    for (std::size_t i = changes.size(); i-- > 0 && !ending;) {
        while (!ending && pipeline.Pending() > 0 && (pipeline.Full() || pipeline.FrontDone()))
            settleOldest();
        if (ending)
            break;
        Job job;
        job.change = &changes[i];
        job.index = i;
        job.file = changes[i].fsPath.empty() ? PathOf(changes[i]).ToFsName() : changes[i].fsPath;
        job.done = files.Claim(job.file);
        pipeline.Push(std::move(job));
    }
    while (pipeline.Pending() > 0)
        settleOldest();
}

}  // namespace

void RestoreContentsSideBySide(const std::vector<ContentUndoEntry>& changes, std::vector<bool>& restored,
                               RunProgress& progress, std::map<std::string, Text>& notes)
{
    RestoreAll(changes, restored, progress, notes);
}

void RestoreContentsSideBySide(const std::vector<ShortcutUndoEntry>& changes, std::vector<bool>& restored,
                               RunProgress& progress, std::map<std::string, Text>& notes)
{
    RestoreAll(changes, restored, progress, notes);
}
