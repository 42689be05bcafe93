#include "core/files/FsPathOfShownText.h"

#include "core/files/FolderNaming.h"
#include "platform/FsPath.h"

#include <dirent.h>
#include <sys/stat.h>

#include <memory>
#include <optional>

namespace {

bool Exists(const std::string& fsPath)
{
    struct stat info {};
    return ::lstat(fsPath.c_str(), &info) == 0;
}

// The name in the folder that shows as `shown`.
std::optional<std::string> NameShownAs(const std::string& fsFolder, const Text& shown)
{
    const std::unique_ptr<DIR, int (*)(DIR*)> folder(::opendir(fsFolder.c_str()), ::closedir);
    if (!folder)
        return std::nullopt;
    const FolderNaming naming = ReadFolderNaming(fsFolder);
    while (const dirent* entry = ::readdir(folder.get())) {
        const std::string name = entry->d_name;
        if (name != "." && name != ".." && FsNameText(name, nullptr, naming) == shown)
            return name;
    }
    return std::nullopt;
}

}  // namespace

std::string FsPathOfShownText(const Text& path)
{
    std::string whole = path.ToFsName();
    if (!path.startsWith(Text("/")) || Exists(whole))
        return whole;
    const std::string& bytes = path.bytes();  // "/" is never part of a GB18030 character
    std::string found = "/";
    std::size_t from = 1;
    while (from < bytes.size()) {
        std::size_t slash = bytes.find('/', from);
        if (slash == std::string::npos)
            slash = bytes.size();
        if (slash > from) {
            const Text level = Text::FromBytes(bytes.substr(from, slash - from));
            std::string next = JoinFsPath(found, level.ToFsName());
            if (!Exists(next)) {
                const std::optional<std::string> name = NameShownAs(found, level);
                if (!name)
                    return JoinFsPath(found, Text::FromBytes(bytes.substr(from)).ToFsName());
                next = JoinFsPath(found, *name);
            }
            found = std::move(next);
        }
        from = slash + 1;
    }
    if (bytes.size() > 1 && bytes.back() == '/' && found != "/")
        found += '/';
    return found;
}
