#include "platform/FsPath.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

std::string JoinFsPath(const std::string& folder, const std::string& name)
{
    // One allocation: a folder dialog joins 100,000 names at a time.
    std::string path;
    path.reserve(folder.size() + 1 + name.size());
    path += folder;
    if (path.empty() || path.back() != '/')
        path += '/';
    path += name;
    return path;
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

std::string HomeFsPath()
{
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return home;
    // No HOME: the password database knows the user's home; never a shared folder instead.
    std::vector<char> buffer(16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && found->pw_dir[0] == '/')
        return found->pw_dir;
    return std::string();
}
