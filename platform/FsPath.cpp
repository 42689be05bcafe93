#include "platform/FsPath.h"

std::string JoinFsPath(const std::string& folder, const std::string& name)
{
    if (!folder.empty() && folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

std::string FsFolderOf(const std::string& fsPath)
{
    const std::size_t slash = fsPath.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : fsPath.substr(0, slash);
}

std::pair<std::string, std::string> SplitFsPath(const std::string& fsPath)
{
    std::string path = fsPath;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {std::string(), path};
    return {slash == 0 ? std::string("/") : path.substr(0, slash), path.substr(slash + 1)};
}
