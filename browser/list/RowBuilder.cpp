#include "browser/list/RowBuilder.h"

#include "core/files/FileTypeNames.h"
#include "core/text/FsNameText.h"
#include "core/text/PathParts.h"
#include "platform/FileAttributes.h"

Text NameText(const RowFolder& folder, const std::string& fsName, bool* exact)
{
    return FsNameText(fsName, exact, folder.NamingFor(fsName));
}

FileRow RowBuilder::BuildEntry(const std::shared_ptr<const RowFolder>& folder, int folderHandle,
                               const platform::DirEntry& entry)
{
    const bool wantStatus = columns_.size || columns_.attributes || columns_.anyTime();
    std::optional<platform::EntryStatus> status;
    if (wantStatus)
        status = platform::StatEntry(folderHandle, entry.name);
    return Build(folder, entry.name, status, entry.isDir);
}

FileRow RowBuilder::BuildPath(const std::string& fsPath, std::optional<bool> isFolder,
                              const platform::EntryStatus* known, bool noUserAttributes)
{
    auto [fsFolder, fsName] = SplitFsPath(fsPath);
    // Rows added one at a time (undo, the path adders) come through a new builder each and
    // mostly share a folder: one folder record serves them all.
    thread_local std::shared_ptr<const RowFolder> recentFolder;
    if (!lastFolder_ || lastFolder_->fs != fsFolder) {
        if (!recentFolder || recentFolder->fs != fsFolder)
            recentFolder = RowFolder::Local(fsFolder);
        lastFolder_ = recentFolder;
    }
    const std::optional<platform::EntryStatus> status =
        known ? std::optional(*known) : platform::StatPath(fsPath);
    return Build(lastFolder_, fsName, status, isFolder.value_or(status && status->isDir),
                 known && noUserAttributes);
}

FileRow RowBuilder::Build(const std::shared_ptr<const RowFolder>& folder, const std::string& fsName,
                          const std::optional<platform::EntryStatus>& status, bool isFolder,
                          bool noUserAttributes)
{
    FileRow row;
    bool exact = true;
    row.name = NameText(*folder, fsName, &exact);
    if (!exact)
        row.SetKeptFsName(fsName);
    row.folder = folder;
    row.isFolder = isFolder;
    if (columns_.size) {
        row.details |= kDetailSize;
        row.size = status && !isFolder ? status->size : 0;
    }
    if (columns_.type) {
        row.details |= kDetailType;
        row.typeName = InternedFileTypeName(isFolder ? Text() : ExtensionOf(row.name, true), isFolder);
    }
    if (columns_.attributes && status) {
        row.details |= kDetailAttributes;
        row.attributes = static_cast<std::uint8_t>(
            noUserAttributes ? platform::FileAttributesWithoutStoredWord(status->mode, fsName)
                             : platform::ReadFileAttributes(row.FsPath(), status->mode, fsName));
        if (isFolder)
            row.attributes |= platform::kAttributeDirectory;
    }
    if (status) {
        row.created = status->created;
        row.modified = status->modified;
        row.accessed = status->accessed;
        row.details |= (columns_.created ? kDetailCreated : 0) | (columns_.modified ? kDetailModified : 0) |
                       (columns_.accessed ? kDetailAccessed : 0);
    }
    return row;
}
