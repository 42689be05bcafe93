#pragma once
// The columns of the compile probe compile_record_without_column_line (tests/CMakeLists.txt): one
// file-operation column after the program's own whose settings record has no kColumnOfRecord
// line, unless ZB_PROBE_DECLARED gives it one (the control). It takes the place of
// batch/run/extra/ExtraColumns.h on the include path of batch/run/Columns.cpp, compiled for its
// messages only.

#include <variant>

inline constexpr int kExtraColumnCount = 1;

inline constexpr ColumnId kProbeColumn = ColumnId{kProgramColumnCount};

struct ProbeSettings {
    bool on = false;
};

template <typename... ProgramRecords>
using WithExtraRecords = std::variant<ProgramRecords..., ProbeSettings>;

#ifdef ZB_PROBE_DECLARED
template <>
inline constexpr ColumnId kColumnOfRecord<ProbeSettings> = kProbeColumn;
#endif

bool RunProbeColumn(BatchRun& run);

constexpr ColumnDescriptor ExtraColumnEntry(ColumnId column)
{
    if (column != kProbeColumn)
        return {};
    return {.name = "探针",
            .group = FunctionGroup::More,
            .treeValue = kProgramColumnCount + 1,
            .schemeSlot = kProgramColumnCount + 1,
            .routine = RunProbeColumn,
            .toolbar = ToolbarButtons::NamePartAndMove,
            .fitAfterExecution = kFitEveryColumn};
}
