#pragma once
// The rows of items that an undo restored, on their way back into the list: added a few hundred
// at a time, so a shown list takes one insertion per batch instead of one per item (100,000
// single insertions cost a shown view about as much as the renames themselves).

#include "batch/run/FileListAccess.h"

#include <vector>

class RestoredRows {
public:
    explicit RestoredRows(FileListAccess& list) : list_(list) {}
    ~RestoredRows() { Flush(); }
    RestoredRows(const RestoredRows&) = delete;
    RestoredRows& operator=(const RestoredRows&) = delete;

    void Add(const Text& path, std::optional<bool> isFolder = std::nullopt);
    // Adds what is waiting; the list then holds a row for every item restored so far.
    void Flush();

private:
    static constexpr std::size_t kBatchSize = 512;

    FileListAccess& list_;
    std::vector<FileListAccess::ItemToAdd> pending_;
};
