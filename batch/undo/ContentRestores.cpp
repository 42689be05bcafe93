#include "batch/undo/ContentRestores.h"

#include "batch/undo/WrittenFilesReversal.h"
#include "core/threads/JobPipeline.h"
#include "platform/rewrite/OneFileAtATime.h"
#include "platform/rewrite/RewriteBatch.h"
#include "platform/rewrite/RewriteWorkers.h"

#include <cstdint>
#include <unordered_map>
#include <utility>

namespace {

constexpr std::size_t kCapacity = 64;
// Changes restored together on a single core.
constexpr std::size_t kTurnBatch = 32;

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

// Without workers (a single core) the undo's thread restores the changes itself, newest first, a
// batch at a time whose files go in place together (RewriteBatch). A change of a file that an
// earlier change of the batch restores finds that one in place first (the batch places it when
// the file is opened again). Every change of a batch is recorded, also after a stop.
template <typename Entry>
void RestoreInTurn(const std::vector<Entry>& changes, Outcomes& out)
{
    struct Batched {
        Restore<Entry> job;
        ContentWriteBack writeBack;
    };
    std::vector<Batched> batched(kTurnBatch);
    std::vector<const std::string*> paths;
    RewriteBatch batch;
    int position = 0;  // the progress's count of changes looked at
    bool ending = false;
    for (std::size_t i = changes.size(); i > 0 && !ending;) {
        std::size_t count = 0;
        paths.clear();
        for (; i > 0 && count < batched.size(); ++count) {
            --i;
            Restore<Entry>& job = batched[count].job;
            job.change = &changes[i];
            job.index = i;
            SetFileOf(changes[i], job.file);
            job.note = Text();
            job.look = RestoreLook();
            paths.push_back(&job.file);
        }
        {
            const ScopedRewriteBatch use(batch);
            batch.OpenAhead(paths, 0);  // the old bytes come from the record, not from the file
            for (std::size_t k = 0; k < count; ++k) {
                Restore<Entry>& job = batched[k].job;
                const Entry& e = *job.change;
                batched[k].writeBack.Start(job.file, e.bytes, e.left, e.timesBefore, e.before, &job.note,
                                           &job.look);
            }
            batch.Place();
        }
        for (std::size_t k = 0; k < count; ++k) {
            Restore<Entry>& job = batched[k].job;
            job.reason = batched[k].writeBack.Finish();
            Record(job, out);
            ++position;
            if (ending)
                out.progress.CountRowDoneAfterEnd();
            else if (!out.progress.AfterRow(position))
                ending = true;
        }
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
