#pragma once
// The columns as the panels see them: the column's descriptor (batch/run/Columns.h) joined with
// the panels' own part of it, kept in ColumnRegistry.cpp: the stem of its panel's routines, its
// field list and whether its loader prepares controls before the settings are applied.
// (The panel's class is chosen in panels/ui/ColumnPanels.cpp, the layer of the windows.)

#include "batch/run/Columns.h"
#include "core/text/Text.h"

#include <vector>

struct PanelFieldList;

// The panels' own part of a column (PanelPartOf, ColumnRegistry.cpp).
struct PanelPart {
    const char* stem;
    const PanelFieldList& (*fields)();
    bool preparesFirst = false;
};

struct ColumnInfo {
    ColumnId column;
    int treeValue;       // the function tree's item value
    Text key;            // section 栏目 and the prefix of the keys in section 方案
    const char* stem;    // Common, Replace, ... (names the panel's routines and form)
    int minimumFields;   // a settings text is padded to this many fields when applied: its field count
    int schemeSlot;      // the column's list in ColumnSchemeLists
    bool preparesFirst;  // the loader fills lists and formats before applying the settings
    const PanelFieldList* fields;  // the panel's field list
};

// The table in function-tree order.
const std::vector<ColumnInfo>& AllColumns();

const ColumnInfo& ColumnInfoOf(ColumnId column);
