#pragma once
// What a rename run does to its copy of the column's record before the first row: marks it in
// use, starts the counters, compiles the patterns, opens the list. The rules then read it row by
// row. A record with nothing to prepare needs no overload here: the default below marks it in use.

#include "naming/rules/NameColumnSettings.h"

void PrepareForRun(CommonRenameSettings& settings);
void PrepareForRun(WildcardRenameSettings& settings);
void PrepareForRun(ReplaceRenameSettings& settings);
void PrepareForRun(DeleteRenameSettings& settings);
void PrepareForRun(ClearRenameSettings& settings);
void PrepareForRun(ConvertRenameSettings& settings);
void PrepareForRun(ListRenameSettings& settings);
void PrepareForRun(TimeRenameSettings& settings);
void PrepareForRun(ExtractRenameSettings& settings);

// The default for a record with nothing to prepare (declared overloads above win over it).
template <typename Record>
void PrepareForRun(Record& settings)
{
    if constexpr (requires { settings.inUse; })
        settings.inUse = true;
}
