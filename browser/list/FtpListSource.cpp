#include "browser/list/FtpListSource.h"

#include "core/text/FtpPathText.h"
#include "core/text/PathParts.h"
#include "naming/expand/RowNameParts.h"

FileRow FtpItemRow(const Text& ftpPath, bool isFolder)
{
    FileRow row;
    row.name = PathNamePart(ftpPath, true);
    row.folder = RowFolder::Shown(PathFolderPart(ftpPath, true));
    row.isFolder = isFolder;
    row.isRemote = true;
    return row;
}

Text PathForStatus(const Text& path)
{
    if (!IsFtpPath(path))
        return path;
    // "ftp://user:password@host/folder": the host part runs from "//" to the next "/".
    const std::string& bytes = path.bytes();
    const size_t hostStart = bytes.find("//");
    if (hostStart == std::string::npos)
        return path;
    const size_t hostEnd = std::min(bytes.find('/', hostStart + 2), bytes.size());
    const size_t at = bytes.rfind('@', hostEnd);
    if (at == std::string::npos || at < hostStart)
        return path;
    const size_t colon = bytes.find(':', hostStart + 2);
    if (colon == std::string::npos || colon > at)
        return path;
    return Text::FromBytes(bytes.substr(0, colon) + bytes.substr(at));
}
