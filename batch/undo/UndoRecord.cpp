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

UndoKind KindOf(const UndoRecord& r)
{
    if (!r.renames.empty())
        return UndoKind::Renames;
    if (!r.pathChanges.empty())
        return UndoKind::PathChanges;
    if (!r.contents.empty())
        return UndoKind::Contents;
    if (!r.times.empty())
        return UndoKind::Times;
    if (!r.attributes.empty())
        return UndoKind::Attributes;
    if (!r.shortcuts.empty())
        return UndoKind::Shortcuts;
    if (!r.splits.empty())
        return UndoKind::Splits;
    if (!r.merges.empty())
        return UndoKind::Merges;
    if (!r.images.empty())
        return UndoKind::Images;
    return UndoKind::None;
}

std::size_t EntryCountOf(const UndoRecord& r)
{
    switch (KindOf(r)) {
        case UndoKind::Renames:
            return r.renames.size();
        case UndoKind::PathChanges:
            return r.pathChanges.size();
        case UndoKind::Contents:
            return r.contents.size();
        case UndoKind::Times:
            return r.times.size();
        case UndoKind::Attributes:
            return r.attributes.size();
        case UndoKind::Shortcuts:
            return r.shortcuts.size();
        case UndoKind::Splits:
            return r.splits.size();
        case UndoKind::Merges:
            return r.merges.size();
        case UndoKind::Images:
            return r.images.size();
        case UndoKind::None:
            break;
    }
    return 0;
}

void ClearUndoRecord(UndoRecord& r)
{
    const bool copyMode = r.copyMode;
    r = UndoRecord();
    r.copyMode = copyMode;
}

void DiscardKeptItems(const std::vector<PathChangeEntry>& changes)
{
    for (const PathChangeEntry& change : changes)
        if (!change.keptPath.empty())
            platform::RemoveItemTree(change.keptPath);
}
