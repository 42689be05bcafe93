#pragma once
// The rows of items that an undo restored, on their way back into the list. The undo replays a
// run newest first; the rows are listed in the order of the run, in one insertion at the end
// (100,000 single insertions cost a shown view about as much as the renames themselves).

#include "batch/run/FileListAccess.h"

#include <cstdint>
#include <vector>

class RestoredRows {
public:
    explicit RestoredRows(FileListAccess& list) : list_(list) {}
    ~RestoredRows() { Flush(); }
    RestoredRows(const RestoredRows&) = delete;
    RestoredRows& operator=(const RestoredRows&) = delete;

    // Items are added in the order of the undo, newest change first.
    void Add(const Text& path, std::optional<bool> isFolder = std::nullopt,
             std::optional<std::int64_t> remoteSize = std::nullopt);
    // A local item by its real bytes.
    void AddLocal(const std::string& fsPath, std::optional<bool> isFolder = std::nullopt);
    // Lists what is waiting, in the order of the run.
    void Flush();

private:
    FileListAccess& list_;
    std::vector<FileListAccess::ItemToAdd> pending_;
};
