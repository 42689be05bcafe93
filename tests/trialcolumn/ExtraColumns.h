#pragma once
// The test build's columns after the program's own: the trial column 大写. Only batch/run/Columns.h
// includes this header, below its own definitions, in place of the program's
// batch/run/extra/ExtraColumns.h (tests/CMakeLists.txt puts this folder on the include path of the
// engines compiled for the trial), so the program's code carries nothing of it. Its parts mirror
// what a real column adds in the program's files.

#include "naming/rules/ColumnRules.h"
#include "trialcolumn/UppercaseSettings.h"

#include <variant>

class BatchRun;
// Declared again here: batch/names/RenameColumnsRun.h includes this header through Columns.h.
bool RunRenameColumns(BatchRun& run);

inline constexpr int kExtraColumnCount = 1;

// The trial column: after the program's columns, whatever their number.
inline constexpr ColumnId kUppercaseColumn = ColumnId{kProgramColumnCount};

template <typename... ProgramRecords>
using WithExtraRecords = std::variant<ProgramRecords..., UppercaseRenameSettings>;

template <>
inline constexpr ColumnId kColumnOfRecord<UppercaseRenameSettings> = kUppercaseColumn;

// Its rule (UppercaseRule.cpp; naming/rules/ColumnRules.h declares a real column's).
RuleResult ApplyRule(RenameEngine& engine, const RuleItem& item, UppercaseRenameSettings& settings);

// Its entry in the columns' table (a real column's is a case of ColumnEntry, batch/run/Columns.cpp).
constexpr ColumnDescriptor ExtraColumnEntry(ColumnId column)
{
    if (column != kUppercaseColumn)
        return {};
    return {.name = "大写",
            .group = FunctionGroup::More,
            .treeValue = kProgramColumnCount + 1,
            .schemeSlot = kProgramColumnCount + 1,
            .routine = RunRenameColumns,
            .toolbar = ToolbarButtons::NamePartAndMove,
            .fitAfterExecution = Fit({kColumnName})};
}
