#include "naming/expand/FolderMemory.h"

bool FolderMemory::ChangedTo(const Text& folder)
{
    std::lock_guard lock(mutex_);
    if (folder == folder_)
        return false;
    folder_ = folder;
    return true;
}

void FolderMemory::Clear()
{
    std::lock_guard lock(mutex_);
    folder_.clear();
}

std::shared_ptr<NumberingFolderMemories> ProgramFolderMemories()
{
    static const auto memories = std::make_shared<NumberingFolderMemories>();
    return memories;
}
