#pragma once
// Creating a column's panel: the one place that knows which class serves which column. Adding
// a panel means a form in forms/, a field list in panels/fields/, its column's settings record
// (in ColumnSettings), a small class that builds the record from its ui members, and one case in
// CreateColumnPanel.

#include "panels/ui/ColumnPanel.h"

// Creates the column's panel and runs its loader; nullptr for a column without a panel yet.
ColumnPanel* CreateColumnPanel(ColumnId column, const PanelContext& context, QWidget* parent);

// Lays the panel's top-level boxes out in rows that wrap (FlowLayout), so the panel fits the
// width the function panel gives it; a panel with a layout of its own is left alone.
void ArrangeInRows(QWidget* panel);
