#pragma once
// The folder renames of an execution over a list with the folders' contents (遍历子目录): a
// folder keeps its name until every item inside it that comes after it in the run is renamed,
// so that their paths still lead to them, and undo, which goes newest first, renames the
// folder back before the items inside it. Names are still computed in the rows' order, as the
// preview computed them; only the renames wait.

#include "batch/names/RenamesInOrder.h"

#include <cstddef>
#include <vector>

class HeldFolderRenames {
public:
    // Nothing is ever held in a preview, in a run that copies or moves instead of renaming
    // (`renames` false), nor in a run without folder rows that hold later items.
    HeldFolderRenames(const BatchRun& run, bool renames);

    // Whether the rename of item `item` must wait for items inside it.
    bool MustWait(int item) const
    {
        return static_cast<std::size_t>(item) < lastInside_.size() && lastInside_[item] != 0;
    }
    // Keeps the row and its rename until the last item inside it has been added.
    void Hold(RenamesInOrder::Row row, LocalRenameJob rename);
    // Adds to `rows` the renames whose items inside have all been added (those up to `item`),
    // deeper folders first. False once the run must end.
    bool ReleaseUpTo(int item, RenamesInOrder& rows);

private:
    struct Held {
        int release = 0;        // the last item inside the folder
        std::size_t depth = 0;  // separators in the folder's path: an inner folder goes first
        std::size_t order = 0;  // the order they were held in, for folders side by side
        RenamesInOrder::Row row;
        LocalRenameJob rename;
    };
    struct LaterFirst {
        bool operator()(const Held& a, const Held& b) const
        {
            if (a.release != b.release)
                return a.release > b.release;
            if (a.depth != b.depth)
                return a.depth < b.depth;
            return a.order > b.order;
        }
    };

    std::vector<int> lastInside_;
    std::vector<Held> held_;  // a heap: the next to go at its front
    std::size_t holds_ = 0;
};
