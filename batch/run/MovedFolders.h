#pragma once
// The folders an execution renamed or moved, by their real paths before and after. Rows of the
// list that lie inside such a folder still name the old place: a move that comes later in the
// run takes its item from where it is now (Follow), and at the run's end every such row is
// pointed at its item's new place (CarryRows), as a renamed row gets its new name.

#include "batch/run/FileListAccess.h"

#include <cstddef>
#include <string>
#include <unordered_map>

class MovedFolders {
public:
    // The folder that was at `from` is now at `to`.
    void Record(const std::string& from, const std::string& to);
    bool Empty() const { return moved_.empty(); }

    // Where the item that was at `path` is now: inside a moved folder, its place in the folder's
    // new one (through every move that followed); otherwise `path` itself.
    std::string Follow(std::string path) const;

    // Points every local row of the list whose item lay inside a moved folder at its new place.
    void CarryRows(FileListAccess& list) const;

private:
    // The longest moved folder that holds `path` (or is it): its old path's length, or 0.
    std::size_t MovedPrefix(const std::string& path, const std::string** to) const;

    std::unordered_map<std::string, std::string> moved_;  // old path -> new path
};
