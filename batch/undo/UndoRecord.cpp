#include "batch/undo/UndoRecord.h"

#include "platform/FileOps.h"
#include "platform/FsPath.h"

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
    for (const SplitUndoEntry& split : record.EntriesOf<SplitUndoEntry>())
        for (const WrittenFile& part : split.parts)
            discard(part.keptPath);
    for (const MergeUndoEntry& merge : record.EntriesOf<MergeUndoEntry>())
        discard(merge.merged.keptPath);
    for (const ImageUndoEntry& image : record.EntriesOf<ImageUndoEntry>())
        discard(image.newFile.keptPath);
    for (const KeptOriginalUndoEntry& rewrite : record.EntriesOf<KeptOriginalUndoEntry>())
        discard(rewrite.keptPath);
}
