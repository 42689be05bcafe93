#pragma once
// OnFileListSelect's status panes: pane 0 the current row's number and the row count ("3:120";
// 0 for no current row), pane 1 the current row's item value with thousands separators.

#include "core/text/Text.h"

#include <cstdint>

class FileListModel;
class QLabel;
class QTableView;

Text RowPositionText(int currentRow, int rowCount);
Text ThousandsText(std::uint64_t value);

// Writes both panes for the current row (-1: none).
void ShowRowStatus(const FileListModel& model, int currentRow, QLabel* positionPane, QLabel* valuePane);

// Keeps both panes on the view's current row and the model's rows: they change with the current
// row and after any change of the list (a reload, rows added or removed, an undo), once per turn
// of the event loop however many rows changed.
void AttachRowStatus(QTableView* view, FileListModel* model, QLabel* positionPane, QLabel* valuePane);
