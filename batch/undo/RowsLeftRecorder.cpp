#include "batch/undo/RowsLeftRecorder.h"

#include <sys/stat.h>

#include <type_traits>
#include <vector>

namespace {

using Place = RowsLeftRecorder::Place;

// A file that a change wrote (a copy, a created item, a part, a merged or converted file).
struct Written {
    Place place;
    const std::string* path;
    const std::string* keptPath;  // where it put aside what it replaced; empty: nothing
    LeftState* left;
};

// The files that the changes from `first` on wrote, in the order written, handed to `visit`.
template <typename Visit>
void VisitWrittenFiles(UndoRecord& record, std::size_t first, Visit visit)
{
    const bool copyMode = record.copyMode;
    record.Visit([&](auto& changes) {
        using List = std::remove_cvref_t<decltype(changes)>;
        if constexpr (std::is_same_v<List, std::vector<PathChangeEntry>>) {
            for (std::size_t i = first; i < changes.size(); ++i) {
                PathChangeEntry& e = changes[i];
                if (copyMode || e.oldPath.empty())  // a move goes back whatever became of the item
                    visit(Written{{i, 0}, &e.newPath, &e.keptPath, &e.left});
            }
        } else if constexpr (std::is_same_v<List, std::vector<SplitUndoEntry>>) {
            for (std::size_t i = first; i < changes.size(); ++i)
                for (std::size_t j = 0; j < changes[i].parts.size(); ++j) {
                    WrittenFile& part = changes[i].parts[j];
                    visit(Written{{i, j}, &part.path, &part.keptPath, &part.left});
                }
        } else if constexpr (std::is_same_v<List, std::vector<MergeUndoEntry>>) {
            for (std::size_t i = first; i < changes.size(); ++i) {
                WrittenFile& merged = changes[i].merged;
                if (!merged.path.empty())
                    visit(Written{{i, 0}, &merged.path, &merged.keptPath, &merged.left});
            }
        } else if constexpr (std::is_same_v<List, std::vector<ImageUndoEntry>>) {
            for (std::size_t i = first; i < changes.size(); ++i) {
                WrittenFile& file = changes[i].newFile;
                if (!file.path.empty())
                    visit(Written{{i, 0}, &file.path, &file.keptPath, &file.left});
            }
        }
    });
}

// The state recorded for the written file at `place`.
LeftState* LeftStateAt(UndoRecord& record, const Place& place)
{
    LeftState* found = nullptr;
    VisitWrittenFiles(record, place.change, [&](const Written& w) {
        if (!found && w.place.change == place.change && w.place.part == place.part)
            found = w.left;
    });
    return found;
}

// A file of an earlier row that a later row put aside at `keptPath` (or, when that is empty, let
// go): its recorded state follows it there, while it is the same item that only the move changed.
void FollowReplacedFile(LeftState& earlier, const std::string& keptPath)
{
    if (!earlier.exists)
        return;
    if (keptPath.empty()) {
        earlier = LeftState{.recorded = true};  // replaced without being kept: nothing of it is left
        return;
    }
    LeftState moved = RecordLeftState(keptPath);
    if (moved.exists && moved.device == earlier.device && moved.inode == earlier.inode &&
        moved.mode == earlier.mode && moved.owner == earlier.owner && moved.group == earlier.group &&
        moved.size == earlier.size && moved.modified == earlier.modified) {
        moved.digest = earlier.digest;
        earlier = moved;
    }
}

// The time and attribute changes: what the run left of each item (a final link followed, as the
// change did).
void RecordTimesLeft(TimeUndoList& changes, std::size_t first)
{
    for (std::size_t i = first; i < changes.size(); ++i) {
        if (changes.LeftKnown(i))  // recorded beside the change
            continue;
        struct stat st {};
        if (::stat(changes[i].fsPath.c_str(), &st) == 0)
            changes.SetLeft(i, TimeLeftOf(st));
    }
}

void RecordAttributeChangesLeft(std::vector<AttributeUndoEntry>& changes, std::size_t first)
{
    for (std::size_t i = first; i < changes.size(); ++i) {
        AttributeUndoEntry& e = changes[i];
        e.left = RecordAttributesLeft(e.fsPath.empty() ? e.path.ToFsName() : e.fsPath);
    }
}

// The items a copy put into a folder it created.
void RecordCopiedItemsLeft(std::vector<PathChangeEntry>& changes, std::size_t first, bool copyMode)
{
    for (std::size_t i = first; i < changes.size(); ++i) {
        PathChangeEntry& e = changes[i];
        if (!copyMode && !e.oldPath.empty())
            continue;
        e.copiedLeft.clear();
        for (const std::string& item : e.copiedItems)
            e.copiedLeft.push_back(RecordLeftState(item));
    }
}

template <typename Entry>
void RecordContentLeft(std::vector<Entry>& changes, std::size_t first, const Text Entry::*path)
{
    for (std::size_t i = first; i < changes.size(); ++i) {
        Entry& e = changes[i];
        if (!e.left.recorded)
            e.left = RecordLeftContent(e.fsPath.empty() ? (e.*path).ToFsName() : e.fsPath);
    }
}

}  // namespace

void RowsLeftRecorder::RecordNewChanges(UndoRecord& record)
{
    const std::size_t count = record.EntryCount();
    if (count <= recorded_)
        return;
    const std::size_t first = recorded_;
    recorded_ = count;

    // The new files, newest first: where a newer one took an older one's path, the older one now
    // waits where the newer put it aside.
    std::vector<Written> files;
    VisitWrittenFiles(record, first, [&](const Written& w) { files.push_back(w); });
    std::map<std::string, std::string> whereNow;  // for each path: where what was there before now is
    for (auto it = files.rbegin(); it != files.rend(); ++it) {
        const auto replaced = whereNow.find(*it->path);
        if (replaced == whereNow.end())
            *it->left = RecordLeftState(*it->path);
        else if (!replaced->second.empty())
            *it->left = RecordLeftState(replaced->second);
        else
            *it->left = LeftState{.recorded = true};
        whereNow[*it->path] = *it->keptPath;
    }
    // A file of an earlier row replaced by one of these.
    for (const auto& [path, keptPath] : whereNow) {
        const auto earlier = written_.find(path);
        if (earlier == written_.end())
            continue;
        if (LeftState* left = LeftStateAt(record, earlier->second))
            FollowReplacedFile(*left, keptPath);
    }
    for (const Written& w : files)
        written_[*w.path] = w.place;

    record.Visit([&](auto& changes) {
        using List = std::remove_cvref_t<decltype(changes)>;
        if constexpr (std::is_same_v<List, TimeUndoList>)
            RecordTimesLeft(changes, first);
        else if constexpr (std::is_same_v<List, std::vector<AttributeUndoEntry>>)
            RecordAttributeChangesLeft(changes, first);
        else if constexpr (std::is_same_v<List, std::vector<ContentUndoEntry>>)
            RecordContentLeft(changes, first, &ContentUndoEntry::path);
        else if constexpr (std::is_same_v<List, std::vector<ShortcutUndoEntry>>)
            RecordContentLeft(changes, first, &ShortcutUndoEntry::shortcutPath);
        else if constexpr (std::is_same_v<List, std::vector<PathChangeEntry>>)
            RecordCopiedItemsLeft(changes, first, record.copyMode);
        else if constexpr (std::is_same_v<List, std::vector<TagUndoEntry>>)
            for (std::size_t i = first; i < changes.size(); ++i)
                changes[i].left = RecordLeftFile(changes[i].fsPath);
        else if constexpr (std::is_same_v<List, std::vector<ImageUndoEntry>>)
            for (std::size_t i = first; i < changes.size(); ++i)
                if (changes[i].newFile.path.empty() && !changes[i].left.recorded)
                    changes[i].left = RecordLeftContent(changes[i].path);
    });
}

void RecordWhatRunLeft(UndoRecord& record)
{
    RowsLeftRecorder().RecordNewChanges(record);
}
