#include "browser/tree/NewFolderName.h"

#include "platform/FileOps.h"
#include "platform/FsPath.h"

std::string FreeNewFolderName(const std::string& fsFolder)
{
    for (int n = 1;; ++n) {
        std::string name = "新文件夹 " + std::to_string(n);
        if (!platform::ItemExists(JoinFsPath(fsFolder, name)))
            return name;
    }
}
