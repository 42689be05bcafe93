#pragma once
// The folder last seen by the restart test of a numbering ("不同目录重新编号"). It lives for the
// whole program and is shared by all runs, so it is guarded: runs on the UI thread and the
// automatic-preview worker take turns with it.

#include "core/text/Text.h"

#include <memory>
#include <mutex>

class FolderMemory {
public:
    // True when `folder` differs from the remembered folder (exact comparison); the memory then
    // becomes `folder`.
    bool ChangedTo(const Text& folder);
    void Clear();

private:
    std::mutex mutex_;
    Text folder_;
};

// One memory for every definition of the numbering placeholder, one for the 常用 column.
struct NumberingFolderMemories {
    FolderMemory placeholder;
    FolderMemory commonColumn;
};

// The program-wide pair.
std::shared_ptr<NumberingFolderMemories> ProgramFolderMemories();
