#include "batch/undo/UndoRecord.h"

#include "platform/FileOps.h"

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
