#include "panels/ui/ColumnPanels.h"

#include "panels/ui/CommonPanel.h"
#include "panels/ui/ReplacePanel.h"
#include "panels/ui/WildcardPanel.h"

ColumnPanel* CreateColumnPanel(ColumnId column, const PanelContext& context, QWidget* parent)
{
    ColumnPanel* panel = nullptr;
    switch (column) {
        case ColumnId::Common:
            panel = new CommonPanel(context, parent);
            break;
        case ColumnId::Wildcard:
            panel = new WildcardPanel(context, parent);
            break;
        case ColumnId::Replace:
            panel = new ReplacePanel(context, parent);
            break;
        default:
            return nullptr;
    }
    panel->move(0, 0);
    panel->Load();
    return panel;
}
