#pragma once
// The panels' part of the columns a build adds after the program's own (<ExtraColumns.h>): none.
// panels/ColumnRegistry.cpp includes this header from the include path; a build that adds columns
// compiles the panel engine with its own folder in place of this one.

#include "panels/ColumnRegistry.h"

#include <optional>

inline std::optional<PanelPart> ExtraPanelPartOf(ColumnId)
{
    return std::nullopt;
}
