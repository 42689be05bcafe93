#pragma once
// The panels' part of the test build's trial column 大写 (ExtraColumns.h here), in place of the
// program's panels/extra/ExtraPanelParts.h.

#include "panels/ColumnRegistry.h"
#include "panels/PanelFields.h"

#include <optional>

// Its field list (UppercaseFields.cpp; panels/fields/PanelFieldLists.h declares a real column's).
const PanelFieldList& UppercaseFieldList();

// Its case of PanelPartOf (panels/ColumnRegistry.cpp holds a real column's).
inline std::optional<PanelPart> ExtraPanelPartOf(ColumnId column)
{
    if (column != kUppercaseColumn)
        return std::nullopt;
    return PanelPart{"Uppercase", UppercaseFieldList};
}
