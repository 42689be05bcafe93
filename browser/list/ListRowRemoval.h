#pragma once
// Taking rows out of the list (the items stay on disk): a few one by one, so that the view keeps
// its place; many in one rebuild of the list, as removing each would move every row after it.

#include <vector>

class FileListModel;

// Removes the rows (ascending, no repeats).
void RemoveListRows(FileListModel& list, const std::vector<int>& rows);
