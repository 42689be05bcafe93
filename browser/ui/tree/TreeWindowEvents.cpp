// The directory tree window's events: selection, ticks, expansion and hover tips.
#include "browser/tree/TreeNodeKind.h"
#include "browser/ui/tree/DirectoryTreeWindow.h"
#include "browser/ui/tree/TreeNodeMenus.h"
#include "browser/ui/tree/TreeViewDriver.h"
#include "core/text/TextSearch.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QToolTip>
#include <QTreeWidget>

bool DirectoryTreeWindow::eventFilter(QObject* watched, QEvent* event)
{
    QTreeWidget* tree = TreeControl();
    if (watched == tree->viewport()) {
        const bool mouseEvent =
            event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease;
        const auto* mouse = mouseEvent ? static_cast<QMouseEvent*>(event) : nullptr;
        switch (event->type()) {
            case QEvent::MouseButtonPress:
                if (mouse->button() == Qt::RightButton) {
                    // A right press on a node selects it without loading it and shows its menu;
                    // one on free space shows 目录树 when the button comes up.
                    QTreeWidgetItem* item = tree->itemAt(mouse->position().toPoint());
                    const int n = item ? driver_->ItemNumberOfHandle(item) - 1 : -1;
                    if (n >= 0) {
                        driver_->SelectItem(n);
                        itemMenuShown_ = true;
                        nodeMenus_->ShowTreeItemMenu(n);
                    }
                    return true;
                }
                [[fallthrough]];
            case QEvent::MouseButtonDblClick:
                inputCause_ =
                    PressIsOnCheckBox(static_cast<QMouseEvent*>(event)->position().toPoint()) ? 3 : 1;
                break;
            case QEvent::MouseButtonRelease:
                // Later selection changes without a press come from code.
                inputCause_ = 0;
                if (mouse->button() == Qt::RightButton) {
                    if (!itemMenuShown_)
                        nodeMenus_->ShowTreeMenu();
                    itemMenuShown_ = false;
                    return true;
                }
                break;
            case QEvent::ToolTip:
                return ShowTreeHoverTip(event);
            default:
                break;
        }
    } else if (watched == tree && event->type() == QEvent::ShortcutOverride) {
        // The tree's own keys (F1 新建, F5 读入, ...) win over the main window's shortcuts while
        // the tree has the focus.
        auto* key = static_cast<QKeyEvent*>(event);
        const bool treeKey = (key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F12) ||
                             key->key() == Qt::Key_Delete || key->key() == Qt::Key_Insert;
        if (treeKey && key->modifiers() == Qt::NoModifier) {
            event->accept();
            return true;
        }
    } else if (watched == tree && event->type() == QEvent::KeyPress) {
        inputCause_ = 2;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::NoModifier && nodeMenus_->OnTreeKeyDown(key->key()))
            return true;
    } else if (watched == tree && event->type() == QEvent::KeyRelease) {
        inputCause_ = 0;
    }
    return QWidget::eventFilter(watched, event);
}

// Whether a press lands on an item's check box; such a press ticks the box, it does not choose
// the node.
bool DirectoryTreeWindow::PressIsOnCheckBox(const QPoint& position) const
{
    QTreeWidget* tree = TreeControl();
    QTreeWidgetItem* item = tree->itemAt(position);
    if (!item)
        return false;
    const QRect rect = tree->visualItemRect(item);
    const int boxWidth = tree->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, tree) +
                         2 * tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 2;
    return position.x() >= rect.left() && position.x() < rect.left() + boxWidth;
}

void DirectoryTreeWindow::OnSelectionChanged(int cause)
{
    const int selected = driver_->GetSelectedItem();
    emit SelectedPathChanged(model_->TreeNodePath(selected).toQString());

    if (boldItem_) {
        const int previous = driver_->ItemNumberOfHandle(boldItem_) - 1;
        if (previous >= 0)
            driver_->ClearBold(previous);
    }
    boldItem_ = driver_->ItemOf(selected);
    if (selected >= 0)
        driver_->SetBold(selected);

    // A click chooses the node: it becomes the only ticked one and, with 选择即读入, loads.
    // The keyboard only moves the selection; code that selects ticks by itself.
    if (cause == 1 && selected >= 0)
        model_->TickSingleTreeNode(selected, !loadOnSelect_ || loadOnSelect_());
}

void DirectoryTreeWindow::OnItemChanged(QTreeWidgetItem* item)
{
    const int n = driver_->ItemNumberOfHandle(item) - 1;
    if (n >= 0 && IsGroupingRootKind(nodes_->KindOf(n)) && driver_->IsChecked(n))
        driver_->SetChecked(n, false);
}

void DirectoryTreeWindow::OnItemExpanded(QTreeWidgetItem* item)
{
    const int n = driver_->ItemNumberOfHandle(item) - 1;
    if (n >= 0)
        model_->LoadNodeIfUnexpanded(n);
}

bool DirectoryTreeWindow::ShowTreeHoverTip(QEvent* event)
{
    auto* help = static_cast<QHelpEvent*>(event);
    QTreeWidget* tree = TreeControl();
    QTreeWidgetItem* item = tree->itemAt(help->pos());
    const int n = item ? driver_->ItemNumberOfHandle(item) - 1 : -1;
    if (n < 0) {
        QToolTip::hideText();
        return true;
    }
    const Text tip = ReplaceText(model_->HoverText(n), Text("\r\n"), Text("\n"));
    QToolTip::showText(help->globalPos(), tip.toQString(), tree->viewport(), tree->visualItemRect(item));
    return true;
}
