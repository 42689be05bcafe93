#pragma once
// Renaming rows from the list's in-place edit: one row gets the typed name; several rows get the
// typed main name, "_", their number from 1 and each its own extension. A rename never replaces
// an existing item; a row that cannot be renamed keeps its name and gets the × mark in its 预览
// cell, and the reason goes to the status line. The ".." row is never renamed.
// Not a batch run: no undo record is written. Runs on the UI thread.

#include "core/text/Text.h"

#include <vector>

class FileListModel;
class FtpBackend;

// The names of a rename by number: the main name of `typed` (up to its last "."), "_", i and the
// extension of the i-th name (none when it has none).
std::vector<Text> NumberedNames(const Text& typed, const std::vector<Text>& currentNames);

// Renames the item of the row to `newName` inside its folder and writes the new name into the
// row; false (the row marked, the reason in `reason`) when it could not.
bool RenameListRow(FileListModel& list, int row, const Text& newName, FtpBackend& ftp, Text& reason);

// The end of an in-place edit of `row`: nothing for an empty or unchanged text; otherwise the
// rows of `renameRows` (more than one: a rename by number, in their order) or the row alone are
// renamed. Returns the number of rows that failed.
int FinishListRename(FileListModel& list, int row, const Text& edited, const std::vector<int>& renameRows,
                     FtpBackend& ftp);
