#include "batch/undo/UndoHistory.h"

UndoRecord& CurrentUndoRecord()
{
    static UndoRecord record;
    return record;
}

UndoHistoryList& UndoHistory()
{
    static UndoHistoryList history;
    return history;
}
