#include "core/files/FolderNaming.h"

#include "core/text/NameReading.h"

#include <dirent.h>

#include <memory>

namespace {

// The naming of a folder from the names it holds now, read until `known` tells that no further name
// matters.
template <typename Known>
FolderNaming ReadFolderNamingUntil(const std::string& fsFolder, Known known)
{
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(fsFolder.c_str()), ::closedir);
    FolderNamingScan scan;
    if (!dir)
        return scan.Result();
    while (const dirent* entry = ::readdir(dir.get())) {
        scan.Add(entry->d_name);
        if (scan.Settled() || known(scan))
            break;
    }
    return scan.Result();
}

}  // namespace

FolderNaming ReadFolderNaming(const std::string& fsFolder)
{
    return ReadFolderNamingUntil(fsFolder, [](const FolderNamingScan&) { return false; });
}

FolderNaming NamingForName(const std::string& fsFolder, const std::string& fsName)
{
    const WeighedNameReading weighed = WeighNameReading(fsName);
    // An open name reads as GBK in a folder with a GBK-only name, of GBK names or not: the first
    // decides. A name read as UTF-8 on weak evidence reads as GBK only in a folder of GBK names: the
    // first name read as UTF-8 on strong evidence tells it is none.
    if (weighed.reading == ByteReading::Open)
        return ReadFolderNamingUntil(
            fsFolder, [](const FolderNamingScan& scan) { return scan.Result() != FolderNaming::Utf8; });
    if (weighed.footing == Utf8Footing::Weak)
        return ReadFolderNamingUntil(
            fsFolder, [](const FolderNamingScan& scan) { return scan.IsNoFolderOfGbkNames(); });
    return FolderNaming::Utf8;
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
