#pragma once
// OnFileListSelect's status panes: pane 0 the current row's number and the row count ("3:120";
// 0 for no current row), pane 1 the current row's item value with thousands separators.

#include "core/text/Text.h"

#include <cstdint>

class FileListModel;
class QLabel;

Text RowPositionText(int currentRow, int rowCount);
Text ThousandsText(std::uint64_t value);

// Writes both panes for the current row (-1: none).
void ShowRowStatus(const FileListModel& model, int currentRow, QLabel* positionPane, QLabel* valuePane);
