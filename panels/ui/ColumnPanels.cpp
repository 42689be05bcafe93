#include "panels/ui/ColumnPanels.h"

#include "panels/ui/AttributePanel.h"
#include "panels/ui/CipherPanel.h"
#include "panels/ui/ClassifyPanel.h"
#include "panels/ui/ClearPanel.h"
#include "panels/ui/CommonPanel.h"
#include "panels/ui/ConvertPanel.h"
#include "panels/ui/CreatePanel.h"
#include "panels/ui/DeletePanel.h"
#include "panels/ui/DownloadPanel.h"
#include "panels/ui/ExtractPanel.h"
#include "panels/ui/FileTimePanel.h"
#include "panels/ui/ImagePanel.h"
#include "panels/ui/InsertPanel.h"
#include "panels/ui/ListPanel.h"
#include "panels/ui/PathTransferPanel.h"
#include "panels/ui/ReplacePanel.h"
#include "panels/ui/ShortcutPanel.h"
#include "panels/ui/SplitMergePanels.h"
#include "panels/ui/TagEditPanel.h"
#include "panels/ui/TagRenamePanel.h"
#include "panels/ui/TextContentPanel.h"
#include "panels/ui/TimeRenamePanel.h"
#include "panels/ui/WildcardPanel.h"

#include "core/ui/FlowLayout.h"

#include <algorithm>
#include <utility>

ColumnPanel* CreateColumnPanel(ColumnId column, const PanelContext& context, QWidget* parent)
{
    // No default case: a column added to ColumnId without its panel does not compile (-Werror=switch).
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
        case ColumnId::Attributes:
            panel = new AttributePanel(context, parent);
            break;
        case ColumnId::Delete:
            panel = new DeletePanel(context, parent);
            break;
        case ColumnId::Insert:
            panel = new InsertPanel(context, parent);
            break;
        case ColumnId::Clear:
            panel = new ClearPanel(context, parent);
            break;
        case ColumnId::Convert:
            panel = new ConvertPanel(context, parent);
            break;
        case ColumnId::List:
            panel = new ListPanel(context, parent);
            break;
        case ColumnId::TagRename:
            panel = new TagRenamePanel(context, parent);
            break;
        case ColumnId::TimeRename:
            panel = new TimeRenamePanel(context, parent);
            break;
        case ColumnId::Extract:
            panel = new ExtractPanel(context, parent);
            break;
        case ColumnId::FileTimes:
            panel = new FileTimePanel(context, parent);
            break;
        case ColumnId::TextContent:
            panel = new TextContentPanel(context, parent);
            break;
        case ColumnId::Classify:
            panel = new ClassifyPanel(context, parent);
            break;
        case ColumnId::Create:
            panel = new CreatePanel(context, parent);
            break;
        case ColumnId::Shortcut:
            panel = new ShortcutPanel(context, parent);
            break;
        case ColumnId::TagWrite:
            panel = new TagEditPanel(context, parent);
            break;
        case ColumnId::Split:
            panel = new SplitPanel(context, parent);
            break;
        case ColumnId::Merge:
            panel = new MergePanel(context, parent);
            break;
        case ColumnId::Image:
            panel = new ImagePanel(context, parent);
            break;
        case ColumnId::PathTransfer:
            panel = new PathTransferPanel(context, parent);
            break;
        case ColumnId::Cipher:
            panel = new CipherPanel(context, parent);
            break;
        case ColumnId::Download:
            panel = new DownloadPanel(context, parent);
            break;
    }
    if (!panel)
        return nullptr;  // not a column
    ArrangeInRows(panel);
    panel->move(0, 0);
    panel->Load();
    return panel;
}

void ArrangeInRows(QWidget* panel)
{
    if (panel->layout())
        return;
    // The form's top-level boxes, in reading order, flow into rows; a box whose controls are
    // placed by hand keeps its designed size, one with a layout takes what its controls need.
    QList<QWidget*> boxes = panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    std::stable_sort(boxes.begin(), boxes.end(), [](const QWidget* a, const QWidget* b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    auto* rows = new FlowLayout(panel);
    rows->setContentsMargins(2, 0, 2, 2);
    rows->setSpacing(4);
    for (QWidget* box : boxes) {
        if (!box->layout())
            box->setMinimumSize(box->size());
        rows->addWidget(box);
    }
}
