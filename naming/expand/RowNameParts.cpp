#include "naming/expand/RowNameParts.h"

#include "core/text/FtpPathText.h"
#include "core/text/PathParts.h"
#include "naming/rules/RenameEngine.h"

#include <sys/stat.h>

RowNameParts DeriveNameParts(const RowPath& rowPath, const KnownNameParts& known)
{
    const Text& path = rowPath.text;
    RowNameParts parts;
    parts.path = path;
    parts.fsPath = rowPath.FsPath();
    parts.isFtp = known.isFtp ? *known.isFtp : IsFtpPath(path);
    parts.folder = known.folder ? *known.folder : PathFolderPart(path, parts.isFtp);
    parts.parentName =
        known.parentName ? *known.parentName : PathNamePart(PathFolderPart(path, parts.isFtp), parts.isFtp);
    if (known.mainName && known.extension) {
        parts.mainName = *known.mainName;
        parts.extension = *known.extension;
    } else {
        SplitNameAndExtension(path, parts.mainName, parts.extension, parts.isFtp);
    }
    if (known.fileName) {
        parts.fileName = *known.fileName;
    } else {
        parts.fileName = parts.mainName;
        if (!parts.extension.empty())
            parts.fileName += Text(".") + parts.extension;
    }
    parts.isFolder = known.isFolder;
    return parts;
}

bool PathReadsAsFolder(const std::string& fsPath, bool isFtp)
{
    if (isFtp)
        return true;
    struct stat info {};
    if (::stat(fsPath.c_str(), &info) != 0)
        return true;
    return S_ISDIR(info.st_mode);
}
