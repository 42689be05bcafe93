#pragma once
// What a rename run does to its copy of the column's record before the first row: marks it in
// use, starts the counters, compiles the patterns, opens the list. The rules then read it row by
// row.

#include "naming/rules/NameColumnSettings.h"

void PrepareForRun(CommonRenameSettings& settings);
void PrepareForRun(WildcardRenameSettings& settings);
void PrepareForRun(ReplaceRenameSettings& settings);
void PrepareForRun(DeleteRenameSettings& settings);
void PrepareForRun(InsertRenameSettings& settings);
void PrepareForRun(ClearRenameSettings& settings);
void PrepareForRun(ConvertRenameSettings& settings);
void PrepareForRun(ListRenameSettings& settings);
void PrepareForRun(TagRenameSettings& settings);
void PrepareForRun(TimeRenameSettings& settings);
void PrepareForRun(ExtractRenameSettings& settings);
