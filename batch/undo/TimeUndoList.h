#pragma once
// The time changes of one run, as undo needs them.
//
// A run sets the times of thousands of files, and on many machines the first touch of each fresh
// page costs more than the work of a row: the list keeps the file names packed one after another
// in large blocks, each folder once for the files of it that come one after another, and a record
// of 40 bytes per file. A change that does not fit a record (a time before 1678 or after 2261, a
// name longer than a block) is kept whole beside the records.

#include "batch/undo/HugePageAllocator.h"
#include "batch/undo/MetadataLeft.h"
#include "platform/FileTimes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct TimeUndoEntry {
    std::string fsPath;                   // the file by its real bytes
    platform::ExactFileTimes exact = {};  // what undo puts back: the times to the nanosecond
    TimeLeft left = {};                   // the file as the run left it
};

class TimeUndoList {
public:
    using value_type = TimeUndoEntry;

    // Room in the index for `count` changes; the names take blocks as they come.
    void reserve(std::size_t count) { index_.reserve(count); }
    void push_back(const TimeUndoEntry& entry) { push_back(entry.fsPath, entry.exact, entry.left); }
    // The same change from its parts: the path is copied, so its room can serve the next row.
    void push_back(std::string_view fsPath, const platform::ExactFileTimes& exact, const TimeLeft& left);
    std::size_t size() const { return index_.size(); }
    // What change `i` left of its file, recorded once its row is done.
    void SetLeft(std::size_t i, const TimeLeft& left);
    bool LeftKnown(std::size_t i) const { return index_[i].left.inode != 0; }
    bool empty() const { return index_.empty(); }
    // The change at `i`, built from the packed form.
    TimeUndoEntry operator[](std::size_t i) const;

    struct Packed {
        std::int64_t modified = 0;  // nanoseconds since 1970
        std::int64_t accessed = 0;
        std::uint32_t nameAt = 0;  // block nameAt / kBlockSize, at nameAt % kBlockSize in it
        std::uint16_t nameLength = 0;
        bool whole = false;  // the change is in whole_
        TimeLeft left = {};
    };

private:
    bool StoreName(std::string_view name, Packed& packed);

    std::vector<Packed, HugePageAllocator<Packed>> index_;  // a large run's on huge pages
    // Each folder with its final "/" and the first change in it.
    std::vector<std::pair<std::size_t, std::string>> folders_;
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::size_t blockUsed_ = 0;                                 // in the last block
    std::vector<std::pair<std::size_t, TimeUndoEntry>> whole_;  // by change number
};
