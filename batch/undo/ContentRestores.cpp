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
std::string FileOf(const Entry& change)
{
    return change.fsPath.empty() ? PathOf(change).ToFsName() : change.fsPath;
}

template <typename Entry>
void Perform(Restore<Entry>& job)
{
    const Entry& e = *job.change;
    job.reason = WriteBackContent(job.file, e.bytes, e.left, e.timesBefore, e.before, &job.note);
}

// A restore's outcome into the progress and the notes.
template <typename Entry>
void Record(const Restore<Entry>& job, std::vector<bool>& restored, RunProgress& progress,
            std::map<std::string, Text>& notes)
{
    if (!job.reason.empty()) {
        progress.RecordFailure(PathOf(*job.change), job.reason);
    } else {
        restored[job.index] = true;
        if (!job.note.empty())
            notes[job.file] = job.note;
    }
}

// Without workers (a single core) the undo's thread restores each change itself, newest first:
// one after the other, so no change waits for another of the same file.
template <typename Entry>
void RestoreInTurn(const std::vector<Entry>& changes, std::vector<bool>& restored, RunProgress& progress,
                   std::map<std::string, Text>& notes)
{
    int position = 0;  // the progress's count of changes looked at
    for (std::size_t i = changes.size(); i-- > 0;) {
        Restore<Entry> job;
        job.change = &changes[i];
        job.index = i;
        job.file = FileOf(changes[i]);
        Perform(job);
        Record(job, restored, progress, notes);
        if (!progress.AfterRow(++position))
            return;
    }
}

template <typename Entry>
void RestoreAll(const std::vector<Entry>& changes, std::vector<bool>& restored, RunProgress& progress,
                std::map<std::string, Text>& notes)
{
    const int workers = RewriteWorkerCount();
    if (workers == 0) {
        RestoreInTurn(changes, restored, progress, notes);
        return;
    }
    using Job = Restore<Entry>;
    JobPipeline<Job> pipeline(
        workers,
        [](Job& job) {
            Perform(job);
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
        Record(job, restored, progress, notes);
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
        job.file = FileOf(changes[i]);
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
