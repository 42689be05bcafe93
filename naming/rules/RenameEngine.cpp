#include "naming/rules/RenameEngine.h"

RenameEngine::RenameEngine(PlaceholderStore& store, std::shared_ptr<NumberingFolderMemories> memories)
    : store_(store), memories_(std::move(memories))
{
}
