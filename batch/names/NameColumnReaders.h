#pragma once
// The readers of the eleven name columns: each fills its column's record of NameColumnSettings
// from the values of the column's panel (taken on the UI thread when the run starts) and sets
// the record's inUse.

#include "batch/run/Columns.h"
#include "batch/run/PanelValues.h"
#include "naming/rules/NameColumnSettings.h"

void ReadCommonColumnSettings(const PanelValues& panel, CommonRenameSettings& settings);
void ReadReplaceColumnSettings(const PanelValues& panel, ReplaceRenameSettings& settings);
void ReadDeleteColumnSettings(const PanelValues& panel, DeleteRenameSettings& settings);
void ReadInsertColumnSettings(const PanelValues& panel, InsertRenameSettings& settings);
void ReadClearColumnSettings(const PanelValues& panel, ClearRenameSettings& settings);
void ReadConvertColumnSettings(const PanelValues& panel, ConvertRenameSettings& settings);
void ReadListColumnSettings(const PanelValues& panel, ListRenameSettings& settings);
void ReadTagRenameColumnSettings(const PanelValues& panel, TagRenameSettings& settings);
void ReadTimeRenameColumnSettings(const PanelValues& panel, TimeRenameSettings& settings);
void ReadExtractColumnSettings(const PanelValues& panel, ExtractRenameSettings& settings);
void ReadWildcardColumnSettings(const PanelValues& panel, WildcardRenameSettings& settings);

// The reader of the column; false when the column is not a name column (or has no reader).
bool ReadNameColumnSettings(ColumnId column, const PanelValues& panel, NameColumnSettings& settings);
