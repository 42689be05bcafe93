#include "batch/names/LocalRename.h"

#include "platform/FileOps.h"

bool RenameLocalItem(const std::string& path, const std::string& newPath, int* error)
{
    const int result = platform::RenameNoReplace(path, newPath);
    if (result != 0 && error)
        *error = result;
    return result == 0;
}
