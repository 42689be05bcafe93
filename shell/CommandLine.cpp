#include "shell/CommandLine.h"

#include "core/files/FolderNaming.h"

std::vector<Text> CommandLinePaths(const std::vector<std::string>& arguments,
                                   const std::string& currentFolder)
{
    std::vector<Text> paths;
    for (size_t i = 1; i < arguments.size(); ++i) {
        std::string path = arguments[i];
        if (path.empty())
            continue;
        if (path.front() != '/')
            path = currentFolder + (currentFolder.ends_with('/') ? "" : "/") + path;
        while (path.size() > 1 && path.back() == '/')
            path.pop_back();
        paths.push_back(FsPathTextInFolders(path));  // a name in GBK shows decoded
    }
    return paths;
}

std::vector<Text>& CommandLineArgs()
{
    static std::vector<Text> args;
    return args;
}
