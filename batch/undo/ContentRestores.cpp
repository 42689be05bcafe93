#include "batch/undo/ContentRestores.h"

#include "batch/undo/WrittenFilesReversal.h"
#include "core/threads/JobPipeline.h"
#include "platform/rewrite/OneFileAtATime.h"
#include "platform/rewrite/RewriteWorkers.h"

#include <cstdint>
#include <unordered_map>
#include <utility>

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
    RestoreLook look;
};

// The statuses the restores saw of the files they placed, kept only while they are the files as
// they stay: a later restore of the same file (listed twice, or by a link and its target) opens
// what an earlier one placed and replaces it. Restores are noted in the order they were made (those
// of one file never overlap).
class PlacedFiles {
public:
    explicit PlacedFiles(std::size_t changes) { placedAt_.reserve(changes); }

    void Note(RestoreLook& look, std::size_t index, bool restored, RestoredStatuses& statuses)
    {
        if (look.openedInode != 0)
            if (const auto replaced = placedAt_.find(Key(look.openedDevice, look.openedInode));
                replaced != placedAt_.end()) {
                statuses[replaced->second].reset();
                placedAt_.erase(replaced);
            }
        if (!restored || !look.placed)
            return;
        statuses[index] = std::move(look.placed);
        // A key met again (two files whose keys meet) sends the earlier row to read its item.
        const auto [at, isNew] = placedAt_.try_emplace(Key(look.placedDevice, look.placedInode), index);
        if (!isNew) {
            statuses[at->second].reset();
            at->second = index;
        }
    }

private:
    static std::uint64_t Key(dev_t device, ino_t inode)
    {
        return static_cast<std::uint64_t>(inode) ^
               (static_cast<std::uint64_t>(device) * 0x9E3779B97F4A7C15ULL);
    }
    std::unordered_map<std::uint64_t, std::size_t> placedAt_;  // a placed file's key: its change's index
};

// The change's file into `file`, in the room it has (the undo's thread reuses one job).
template <typename Entry>
void SetFileOf(const Entry& change, std::string& file)
{
    if (change.fsPath.empty())
        file = PathOf(change).ToFsName();
    else
        file.assign(change.fsPath);
}

template <typename Entry>
void Perform(Restore<Entry>& job)
{
    const Entry& e = *job.change;
    job.reason = WriteBackContent(job.file, e.bytes, e.left, e.timesBefore, e.before, &job.note, &job.look);
}

// What the undo keeps of the restores as they end.
struct Outcomes {
    std::vector<bool>& restored;
    RestoredStatuses& statuses;
    PlacedFiles& placed;
    RunProgress& progress;
    std::map<std::string, Text>& notes;
};

// A restore's outcome into the progress, the notes and the statuses.
template <typename Entry>
void Record(Restore<Entry>& job, Outcomes& out)
{
    const bool ok = job.reason.empty();
    out.placed.Note(job.look, job.index, ok, out.statuses);
    if (!ok) {
        out.progress.RecordFailure(PathOf(*job.change), job.reason);
    } else {
        out.restored[job.index] = true;
        if (!job.note.empty())
            out.notes[job.file] = job.note;
    }
}

// Without workers (a single core) the undo's thread restores each change itself, newest first:
// one after the other, so no change waits for another of the same file.
template <typename Entry>
void RestoreInTurn(const std::vector<Entry>& changes, Outcomes& out)
{
    int position = 0;  // the progress's count of changes looked at
    Restore<Entry> job;
    for (std::size_t i = changes.size(); i-- > 0;) {
        job.change = &changes[i];
        job.index = i;
        SetFileOf(changes[i], job.file);
        job.reason = Text();
        job.note = Text();
        job.look = RestoreLook();
        Perform(job);
        Record(job, out);
        if (!out.progress.AfterRow(++position))
            return;
    }
}

template <typename Entry>
void RestoreWithOutcomes(const std::vector<Entry>& changes, Outcomes& out)
{
    RunProgress& progress = out.progress;
    const int workers = RewriteWorkerCount();
    if (workers == 0) {
        RestoreInTurn(changes, out);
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
        Record(job, out);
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
        SetFileOf(changes[i], job.file);
        job.done = files.Claim(job.file);
        pipeline.Push(std::move(job));
    }
    while (pipeline.Pending() > 0)
        settleOldest();
}

template <typename Entry>
void RestoreAll(const std::vector<Entry>& changes, std::vector<bool>& restored, RestoredStatuses& statuses,
                RunProgress& progress, std::map<std::string, Text>& notes)
{
    statuses.assign(changes.size(), std::nullopt);
    PlacedFiles placed(changes.size());
    Outcomes out{restored, statuses, placed, progress, notes};
    RestoreWithOutcomes(changes, out);
}

}  // namespace

void RestoreContentsSideBySide(const std::vector<ContentUndoEntry>& changes, std::vector<bool>& restored,
                               RestoredStatuses& statuses, RunProgress& progress,
                               std::map<std::string, Text>& notes)
{
    RestoreAll(changes, restored, statuses, progress, notes);
}

void RestoreContentsSideBySide(const std::vector<ShortcutUndoEntry>& changes, std::vector<bool>& restored,
                               RestoredStatuses& statuses, RunProgress& progress,
                               std::map<std::string, Text>& notes)
{
    RestoreAll(changes, restored, statuses, progress, notes);
}
