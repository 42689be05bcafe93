#include "batch/undo/UndoRecord.h"

#include "platform/FileOps.h"
#include "platform/FsPath.h"

RenameUndoEntry RenameUndoEntry::Local(std::shared_ptr<const std::string> fsFolder, std::string fsOldName,
                                       std::string fsNewName, bool isFolder)
{
    return {std::move(fsFolder), std::move(fsOldName), std::move(fsNewName), -1, isFolder, false};
}

RenameUndoEntry RenameUndoEntry::Ftp(std::shared_ptr<const std::string> folderText, const Text& oldName,
                                     const Text& newName, bool isFolder, std::optional<std::int64_t> size)
{
    return {std::move(folderText), oldName.bytes(), newName.bytes(), size.value_or(-1), isFolder, true};
}

std::string RenameUndoEntry::FsOldPath() const
{
    return JoinFsPath(*folder, oldName);
}

std::string RenameUndoEntry::FsNewPath() const
{
    return JoinFsPath(*folder, newName);
}

namespace {

Text TextOf(const std::string& bytes, bool isFtp)
{
    return isFtp ? Text::FromBytes(bytes) : Text::FromFsName(bytes);
}

}  // namespace

Text RenameUndoEntry::FolderText() const
{
    return TextOf(*folder, isFtp);
}

Text RenameUndoEntry::OldNameText() const
{
    return TextOf(oldName, isFtp);
}

Text RenameUndoEntry::NewNameText() const
{
    return TextOf(newName, isFtp);
}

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
}
