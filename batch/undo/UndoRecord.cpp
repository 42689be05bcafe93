#include "batch/undo/UndoRecord.h"

#include "platform/FileOps.h"
#include "platform/FsPath.h"

namespace {

std::string FsOf(const std::string& bytes, const Text& text)
{
    return bytes.empty() ? text.ToFsName() : bytes;
}

}  // namespace

std::string RenameUndoEntry::FsOldPath() const
{
    return JoinFsPath(FsOf(fsFolder, folder), FsOf(fsOldName, oldName));
}

std::string RenameUndoEntry::FsNewPath() const
{
    return JoinFsPath(FsOf(fsFolder, folder), FsOf(fsNewName, newName));
}

void UndoRecord::Clear()
{
    changes_ = UndoChanges();
    createdFolders.clear();
}

void DiscardKeptItems(const UndoRecord& record)
{
    for (const PathChangeEntry& change : record.EntriesOf<PathChangeEntry>())
        if (!change.keptPath.empty())
            platform::RemoveItemTree(change.keptPath);
}
