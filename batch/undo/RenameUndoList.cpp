#include "batch/undo/RenameUndoList.h"

#include "core/files/FolderNaming.h"
#include "platform/FsPath.h"

#include <algorithm>
#include <cstring>

namespace {

// The names of about two thousand renames; a block comes from the heap, not a mapping of its own.
constexpr std::size_t kBlockSize = 64 * 1024;

// A local name as the list shows it in its folder.
Text NameTextOf(const std::string& folder, const std::string& name, bool isFtp)
{
    return isFtp ? Text::FromBytes(name) : FsNameText(name, nullptr, NamingForName(folder, name));
}

}  // namespace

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

Text RenameUndoEntry::FolderText() const
{
    return isFtp ? Text::FromBytes(*folder) : FsPathTextInFolders(*folder);
}

Text RenameUndoEntry::OldNameText() const
{
    return NameTextOf(*folder, oldName, isFtp);
}

Text RenameUndoEntry::NewNameText() const
{
    return NameTextOf(*folder, newName, isFtp);
}

const char* RenameUndoList::Store(std::string_view oldName, std::string_view newName)
{
    const std::size_t length = oldName.size() + newName.size();
    if (blocks_.empty() || blockSize_ - blockUsed_ < length) {
        blockSize_ = std::max(kBlockSize, length);
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(blockSize_));
        blockUsed_ = 0;
    }
    char* const at = blocks_.back().get() + blockUsed_;
    std::memcpy(at, oldName.data(), oldName.size());
    std::memcpy(at + oldName.size(), newName.data(), newName.size());
    blockUsed_ += length;
    return at;
}

void RenameUndoList::push_back(const RenameUndoEntry& entry)
{
    if (folders_.empty() || folders_.back() != entry.folder)
        folders_.push_back(entry.folder);
    if (entry.remoteSize >= 0 || !remoteSizes_.empty()) {
        remoteSizes_.resize(index_.size(), -1);
        remoteSizes_.push_back(entry.remoteSize);
    }
    index_.push_back(Packed{.names = Store(entry.oldName, entry.newName),
                            .oldLength = static_cast<std::uint32_t>(entry.oldName.size()),
                            .newLength = static_cast<std::uint32_t>(entry.newName.size()),
                            .folder = static_cast<std::uint32_t>(folders_.size() - 1),
                            .isFolder = entry.isFolder,
                            .isFtp = entry.isFtp});
}

RenameUndoEntry RenameUndoList::operator[](std::size_t i) const
{
    const Packed& p = index_[i];
    return {folders_[p.folder],
            std::string(p.names, p.oldLength),
            std::string(p.names + p.oldLength, p.newLength),
            i < remoteSizes_.size() ? remoteSizes_[i] : -1,
            p.isFolder,
            p.isFtp};
}
