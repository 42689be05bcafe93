#pragma once
// The columns a build adds after the program's own: none. Only batch/run/Columns.h includes this
// header, from the include path and below its own definitions (which it uses); a build that adds
// columns (the tests' trial column, tests/trialcolumn/) compiles the batch and panel engines with
// its own folder in place of this one, and the program's code stays the same.

#include <variant>

inline constexpr int kExtraColumnCount = 0;

// The ColumnSettings variant (batch/run/ColumnSettings.h): the program's records, then those of
// the added columns.
template <typename... ProgramRecords>
using WithExtraRecords = std::variant<ProgramRecords...>;

// An added column's entry in the columns' table (ColumnEntry, batch/run/Columns.cpp); no name for
// any other value.
constexpr ColumnDescriptor ExtraColumnEntry(ColumnId)
{
    return {};
}
