#include "browser/list/FtpFolderRows.h"

#include "core/files/FileTypeNames.h"
#include "core/text/PathParts.h"

FileRow FtpEntryRow(const std::shared_ptr<const RowFolder>& folder, const FtpEntry& entry,
                    const ListColumnFlags& columns)
{
    FileRow row;
    row.name = entry.name;
    row.folder = folder;
    row.isRemote = true;
    row.isFolder = (entry.attributes & kFtpAttributeDirectory) != 0;
    if (columns.size) {
        row.details |= kDetailSize;
        row.size = row.isFolder ? 0 : entry.size;
    }
    if (columns.type) {
        row.details |= kDetailType;
        row.typeName =
            InternedFileTypeName(row.isFolder ? Text() : ExtensionOf(row.name, true), row.isFolder);
    }
    if (columns.attributes) {
        row.details |= kDetailAttributes;
        row.attributes = static_cast<std::uint8_t>(entry.attributes & (1 | 2 | 4 | 16 | 32));
    }
    if (columns.modified) {
        row.details |= kDetailModified;
        row.modified = entry.modified.toSecsSinceEpoch();
    }
    return row;
}

void LoadFtpFolderRows(FtpBackend& ftp, const Text& ftpPath, const FilterState& filter,
                       const ListLoadOptions& options, RowSink& sink, const RunState& run)
{
    FtpLoadOptions load;
    load.run = &run;
    load.pattern = filter.enumPattern;
    load.ignoreFolders = options.ignoreFolders;
    load.ignoreFiles = options.ignoreFiles;
    load.recurse = options.recurse;
    load.matches = [&filter](const Text& folder, const Text& name) { return filter.Matches(folder, name); };
    std::shared_ptr<const RowFolder> folder;
    load.addRow = [&](const Text& folderPath, const FtpEntry& entry) {
        if (!folder || folder->text != folderPath)
            folder = RowFolder::Shown(folderPath);
        sink.AddRow(FtpEntryRow(folder, entry, options.columns));
    };
    ftp.LoadFolder(ftpPath, load);
}
