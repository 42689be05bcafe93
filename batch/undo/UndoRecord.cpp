#include "batch/undo/UndoRecord.h"

#include "platform/FileOps.h"
#include "platform/FsPath.h"

#include <map>

void UndoRecord::Clear()
{
    changes_ = UndoChanges();
    createdFolders.clear();
}

void DiscardKeptItems(const UndoRecord& record)
{
    const auto discard = [](const std::string& keptPath) {
        if (!keptPath.empty())
            platform::RemoveItemTree(keptPath);
    };
    for (const PathChangeEntry& change : record.EntriesOf<PathChangeEntry>())
        discard(change.keptPath);
    for (const SplitUndoEntry& split : record.EntriesOf<SplitUndoEntry>()) {
        discard(split.keptSource);
        for (const WrittenFile& part : split.parts)
            discard(part.keptPath);
    }
    for (const MergeUndoEntry& merge : record.EntriesOf<MergeUndoEntry>()) {
        discard(merge.merged.keptPath);
        for (const std::string& part : merge.keptParts)
            discard(part);
    }
    for (const ImageUndoEntry& image : record.EntriesOf<ImageUndoEntry>()) {
        discard(image.newFile.keptPath);
        discard(image.keptSource);
    }
}

namespace {

// The states of the files a run wrote, taken newest first: when a later write replaced an earlier
// one at the same path (answer 覆盖), the earlier file now waits where the later one put it aside.
class WrittenFileStates {
public:
    LeftState Record(const std::string& path, const std::string& keptPath)
    {
        LeftState state;
        const auto replaced = whereNow_.find(path);
        if (replaced == whereNow_.end())
            state = RecordLeftState(path);
        else if (!replaced->second.empty())
            state = RecordLeftState(replaced->second);
        else
            state.recorded = true;  // replaced without being kept: nothing of it is left
        whereNow_[path] = keptPath;
        return state;
    }

private:
    std::map<std::string, std::string> whereNow_;
};

template <typename Entry, typename Visit>
void NewestFirst(std::vector<Entry>& entries, Visit visit)
{
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        visit(*it);
}

}  // namespace

void RecordWhatRunLeft(UndoRecord& record)
{
    WrittenFileStates written;
    const auto recordWritten = [&](WrittenFile& file) {
        if (!file.path.empty())
            file.left = written.Record(file.path, file.keptPath);
    };
    const bool copyMode = record.copyMode;
    record.Visit([&](auto& changes) {
        using List = std::remove_cvref_t<decltype(changes)>;
        if constexpr (std::is_same_v<List, std::vector<PathChangeEntry>>) {
            NewestFirst(changes, [&](PathChangeEntry& e) {
                if (!copyMode && !e.oldPath.empty())
                    return;  // a move goes back whatever became of the item
                e.left = written.Record(e.newPath, e.keptPath);
                e.copiedLeft.clear();
                for (const std::string& item : e.copiedItems)
                    e.copiedLeft.push_back(RecordLeftState(item));
            });
        } else if constexpr (std::is_same_v<List, std::vector<ContentUndoEntry>>) {
            for (ContentUndoEntry& e : changes)
                e.left = RecordLeftState(e.fsPath.empty() ? e.path.ToFsName() : e.fsPath);
        } else if constexpr (std::is_same_v<List, std::vector<ShortcutUndoEntry>>) {
            for (ShortcutUndoEntry& e : changes)
                e.left = RecordLeftState(e.fsPath.empty() ? e.shortcutPath.ToFsName() : e.fsPath);
        } else if constexpr (std::is_same_v<List, std::vector<SplitUndoEntry>>) {
            NewestFirst(changes, [&](SplitUndoEntry& e) { NewestFirst(e.parts, recordWritten); });
        } else if constexpr (std::is_same_v<List, std::vector<MergeUndoEntry>>) {
            NewestFirst(changes, [&](MergeUndoEntry& e) { recordWritten(e.merged); });
        } else if constexpr (std::is_same_v<List, std::vector<ImageUndoEntry>>) {
            NewestFirst(changes, [&](ImageUndoEntry& e) {
                recordWritten(e.newFile);
                if (e.newFile.path.empty())
                    e.left = RecordLeftState(e.path);
            });
        }
    });
}
