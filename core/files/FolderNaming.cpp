#include "core/files/FolderNaming.h"

#include <dirent.h>

#include <memory>

FolderNaming ReadFolderNaming(const std::string& fsFolder)
{
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(fsFolder.c_str()), ::closedir);
    FolderNamingScan scan;
    if (!dir)
        return scan.Result();
    while (const dirent* entry = ::readdir(dir.get())) {
        scan.Add(entry->d_name);
        if (scan.Result() == FolderNaming::Gbk)
            break;
    }
    return scan.Result();
}

FolderNaming NamingForName(const std::string& fsFolder, const std::string& fsName)
{
    return NameReadingWaitsOnFolder(fsName) ? ReadFolderNaming(fsFolder) : FolderNaming::Utf8;
}

Text FsPathTextInFolders(const std::string& fsPath)
{
    Text out;
    for (std::size_t start = 0;;) {
        const std::size_t slash = fsPath.find('/', start);
        const std::string name = fsPath.substr(start, slash == std::string::npos ? slash : slash - start);
        const std::string folder = start == 0 ? "." : start == 1 ? "/" : fsPath.substr(0, start - 1);
        out += FsNameText(name, nullptr, NamingForName(folder, name));
        if (slash == std::string::npos)
            return out;
        out += '/';
        start = slash + 1;
    }
}
