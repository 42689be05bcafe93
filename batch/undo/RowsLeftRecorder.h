#pragma once
// Records what a run left, row by row: after each row (and once more when the run ends) the
// changes the row added to the undo record get the state of what they left (LeftState), before
// window events or other programs run. A later row that replaced the file of an earlier one
// (answer 覆盖) kept it aside: the earlier change then follows its file there.

#include "batch/undo/UndoRecord.h"

#include <cstddef>
#include <map>
#include <string>

class RowsLeftRecorder {
public:
    // Records the changes added to `record` since the last call (all of them at the first).
    void RecordNewChanges(UndoRecord& record);

    // Where a written file of the record is: the change, and the part of a split.
    struct Place {
        std::size_t change = 0;
        std::size_t part = 0;
    };

private:
    std::size_t recorded_ = 0;
    std::map<std::string, Place> written_;  // the newest file the run wrote at each path
};

// Records every change of `record` at once, as a run that has just ended does.
void RecordWhatRunLeft(UndoRecord& record);
