#include "core/ui/DialogFolderNames.h"

#include "core/files/TypedPathBytes.h"
#include "platform/FsPath.h"

#include <sys/stat.h>

namespace {

bool Taken(const std::string& fsFolder, const std::string& name)
{
    struct stat info {};
    return ::lstat(JoinFsPath(fsFolder, name).c_str(), &info) == 0;
}

}  // namespace

std::string FreeDialogFolderName(const std::string& fsFolder)
{
    const std::string base = "新建文件夹"_t.ToFsName();
    if (!Taken(fsFolder, base))
        return base;
    for (int n = 2;; ++n) {
        std::string name = base + " (" + std::to_string(n) + ")";
        if (!Taken(fsFolder, name))
            return name;
    }
}

Text TypedFolderNameProblem(const std::string& fsFolder, const Text& typed)
{
    if (typed.empty())
        return "名称不能为空"_t;
    const std::string name = typed.ToFsName();
    if (name == "." || name == "..")
        return "名称不能是 . 或 .."_t;
    if (name.find('/') != std::string::npos || name.find('\0') != std::string::npos)
        return "名称中不能有 /"_t;
    // Taken in UTF-8, or by an item whose name shows as typed (a name in GBK).
    if (Taken(fsFolder, name) ||
        Taken(fsFolder, SplitFsPath(TypedPathResolver().FsPathBelow(fsFolder, typed)).second))
        return "已有同名的项目："_t + typed;
    return {};
}
