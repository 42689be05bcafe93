#pragma once
// The rows of the list model in chunks of a fixed count: appending never moves the rows already
// there (no copy of a million rows when the list grows) and, unlike a deque's small blocks, a
// chunk wastes no memory beside its rows.

#include "browser/list/FileRow.h"

#include <cstddef>
#include <memory>
#include <vector>

class RowStore {
public:
    static constexpr std::size_t kChunkRows = 4096;

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    FileRow& operator[](std::size_t i) { return chunks_[i / kChunkRows][i % kChunkRows]; }
    const FileRow& operator[](std::size_t i) const { return chunks_[i / kChunkRows][i % kChunkRows]; }
    FileRow& front() { return (*this)[0]; }
    const FileRow& front() const { return (*this)[0]; }

    void push_back(FileRow&& row);
    // Inserts or removes one row, moving the rows after it (rare: the ".." row, a deleted file).
    void insert(std::size_t at, FileRow&& row);
    void erase(std::size_t at);
    void clear();
    // Frees the chunks that hold only rows before `row`, which are not read again (rows handed
    // over one by one; their places stay counted).
    void ReleaseBefore(std::size_t row);

private:
    std::vector<std::vector<FileRow>> chunks_;  // each reserved for kChunkRows rows, never more
    std::size_t size_ = 0;
    std::size_t released_ = 0;  // chunks freed by ReleaseBefore
};
