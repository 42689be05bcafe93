// Column 常用: a new main name from a template and/or a sequence number, and a new extension.
// The name scope of the function panel does not apply to it.

#include "core/text/FtpPathText.h"
#include "naming/expand/RowNameParts.h"
#include "naming/rules/NameScope.h"
#include "naming/rules/RenameEngine.h"

Text RenameEngine::RenameCommon(const RowPath& path, const Text& folder, const Text& name,
                                CommonRenameSettings& settings, std::optional<bool> isFtp,
                                std::optional<bool> isFolder)
{
    const bool ftp = isFtp ? *isFtp : IsFtpPath(path.text);
    const bool folderItem = isFolder ? *isFolder : PathReadsAsFolder(path.FsPath(), ftp);
    SplitName split = SplitRuleName(name, folderItem);
    if (settings.changeMainName) {
        if (settings.mainNameMode == 1 || settings.mainNameMode == 2) {
            KnownNameParts known;
            known.isFtp = ftp;
            known.folder = folder;
            known.mainName = split.main;
            known.extension = split.extension;
            known.isFolder = folderItem;
            split.main = ExpandPlaceholders(settings.mainNameTemplate, path, known);
        }
        if ((settings.mainNameMode == 0 || settings.mainNameMode == 1) && settings.numbering) {
            NumberingSettings& numbering = *settings.numbering;
            const Text number = CommonColumnNumber(numbering, folder, split.main);
            if (!(numbering.atPosition && numbering.replaceAtPosition))
                split.main = numbering.onLeft ? number + split.main : split.main + number;
        }
    }
    if (settings.changeExtension)
        split.extension = settings.newExtension;
    return JoinMainAndExtension(split.main, split.extension);
}
