#include "browser/list/ParentEntry.h"

#include "browser/list/RowBuilder.h"
#include "core/files/FolderNaming.h"
#include "core/text/FtpPathText.h"
#include "core/text/PathParts.h"
#include "core/text/TextSearch.h"
#include "naming/expand/RowNameParts.h"

std::optional<ParentEntry> ParentEntryOf(const ListSource& source)
{
    if (IsFtpPath(source.path)) {
        // The site's root ("ftp://site") has no folder part once its "//" is gone.
        const Text parent = PathFolderPart(ReplaceText(source.path, Text("//"), Text()), true);
        if (parent.empty())
            return std::nullopt;
        return ParentEntry{PathFolderPart(source.path, true), std::string()};
    }
    const auto [fsFolder, fsName] = SplitFsPath(source.FsPath());
    if (fsFolder.empty() || fsName.empty())
        return std::nullopt;  // the root folder, or a path without a folder
    return ParentEntry{FsPathTextInFolders(fsFolder), fsFolder};  // a folder in GBK shows as GBK
}
