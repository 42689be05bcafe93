#pragma once
// Creating a column's panel: the one place that knows which class serves which column (the
// windows' part of the column's entry; docs/architecture.md, "Adding a column", lists the others).

#include "panels/ui/ColumnPanel.h"

// Creates the column's panel and runs its loader.
ColumnPanel* CreateColumnPanel(ColumnId column, const PanelContext& context, QWidget* parent);

// Lays the panel's top-level boxes out in rows that wrap (FlowLayout), so the panel fits the
// width the function panel gives it; a panel with a layout of its own is left alone.
void ArrangeInRows(QWidget* panel);
