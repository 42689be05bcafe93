#include "browser/tree/SubFolders.h"

#include <QString>

#include <dirent.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

namespace {

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

bool IsDotName(const char* name)
{
    return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0));
}

// Whether the entry is a folder, following a symbolic link.
bool EntryIsFolder(DIR* dir, const dirent* entry)
{
    if (entry->d_type == DT_DIR)
        return true;
    if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN)
        return false;
    struct stat info {};
    return fstatat(dirfd(dir), entry->d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
}

// The DOS attribute bits kept by Samba in user.DOSATTRIB: the value begins with the bits as
// "0x" and hexadecimal digits (the binary form that follows repeats them).
int DosAttributeBits(const std::string& fsPath)
{
    char value[256];
    const ssize_t size = getxattr(fsPath.c_str(), "user.DOSATTRIB", value, sizeof(value) - 1);
    if (size < 3 || value[0] != '0' || (value[1] != 'x' && value[1] != 'X'))
        return 0;
    value[size] = 0;
    return static_cast<int>(std::strtol(value + 2, nullptr, 16));
}

}  // namespace

int FolderAttributes(const std::string& fsPath, const std::string& name)
{
    int bits = 0;
    struct stat info {};
    if (stat(fsPath.c_str(), &info) == 0 && (info.st_mode & 0222) == 0)
        bits |= kReadOnlyAttribute;
    const int dos = DosAttributeBits(fsPath);
    if (!name.empty() && name[0] == '.')
        bits |= kHiddenAttribute;
    bits |= dos & (kHiddenAttribute | kSystemAttribute);
    return bits;
}

bool HasSubFolders(const std::string& fsPath)
{
    DirHandle dir(opendir(fsPath.c_str()));
    if (!dir)
        return false;
    while (const dirent* entry = readdir(dir.get())) {
        if (!IsDotName(entry->d_name) && EntryIsFolder(dir.get(), entry))
            return true;
    }
    return false;
}

std::vector<std::string> ListSubFolders(const std::string& folder, int excludedMask, FolderNaming* naming)
{
    DirHandle dir(opendir(folder.c_str()));
    if (!dir)
        return {};
    std::vector<std::pair<QString, std::string>> found;  // sort key, name
    FolderNamingScan scan;
    while (const dirent* entry = readdir(dir.get())) {
        scan.Add(entry->d_name);
        if (IsDotName(entry->d_name) || !EntryIsFolder(dir.get(), entry))
            continue;
        std::string name = entry->d_name;
        if (excludedMask != 0) {
            const std::string full = folder == "/" ? "/" + name : folder + "/" + name;
            if (FolderAttributes(full, name) & excludedMask)
                continue;
        }
        QString key = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())).toCaseFolded();
        found.emplace_back(std::move(key), std::move(name));
    }
    std::sort(found.begin(), found.end());
    if (naming)
        *naming = scan.Result();
    std::vector<std::string> names;
    names.reserve(found.size());
    for (auto& entry : found)
        names.push_back(std::move(entry.second));
    return names;
}

Text JoinTreePath(const Text& parent, const Text& name)
{
    if (!parent.empty() && parent.bytes().back() == '/')
        return parent + name;
    return parent + Text("/") + name;
}
