#include "batch/names/NameRules.h"

// The rule engine gains the rules of the other ten columns one by one; each joins here with one
// case in both functions.

bool HasNameRule(ColumnId column)
{
    return column == ColumnId::Common;
}

std::optional<Text> ApplyNameRule(ColumnId column, RenameEngine& engine, const NameRuleRow& row,
                                  NameColumnSettings& settings)
{
    switch (column) {
        case ColumnId::Common:
            return engine.RenameCommon(row.path, row.folder, row.name, settings.common, row.isFtp,
                                       row.isFolder);
        default:
            return std::nullopt;
    }
}
