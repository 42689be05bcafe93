#pragma once
// The reversal of the changes of the columns that write files of their own (分割, 合并, 图片):
// what they deleted is written back first, never over an item that has taken its place, and only
// then are the files they wrote removed (each putting back the item its answer 覆盖 replaced), so
// a failed step loses nothing.

#include "batch/run/RunProgress.h"
#include "batch/undo/UndoRecord.h"

bool ReverseSplit(const SplitUndoEntry& e, RunProgress& progress);
bool ReverseMerge(const MergeUndoEntry& e, RunProgress& progress);
bool ReverseImage(const ImageUndoEntry& e, RunProgress& progress);

// Writes `bytes` as a new file at `fsPath` (creating missing folders, which are not recorded);
// 0, or EEXIST when an item is there, or the errno of the failed step.
int WriteBackFile(const std::string& fsPath, const std::string& bytes);
// Removes a written file and puts back what it replaced; 0 or an errno. A file already gone counts
// as removed.
int RemoveWrittenFile(const WrittenFile& file);
