#include "naming/ui/PlaceholderPopupTree.h"

#include "naming/store/ReferenceDelimiters.h"
#include "naming/ui/PlaceholderTree.h"

#include <algorithm>

#include <QLineEdit>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPlainTextEdit>

PlaceholderPopupTree::PlaceholderPopupTree(PlaceholderStore& store, QWidget* parent)
    : QTreeWidget(parent), store_(store)
{
    setObjectName(QStringLiteral("树型框元符"));
    setHeaderHidden(true);
    setIndentation(14);
    resize(185, 296);
    hide();
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (mousePicking_ && item)
            Pick(item);
    });
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { Pick(item); });
}

void PlaceholderPopupTree::Rebuild()
{
    BuildPlaceholderTree(this, *store_.TakeSnapshot());
}

void PlaceholderPopupTree::ShowFor(QPoint anchor, QWidget* editBox)
{
    if (topLevelItemCount() == 0)
        Rebuild();
    target_ = editBox;
    const QWidget* area = parentWidget();
    const int x = std::clamp(anchor.x(), 0, std::max(0, area->width() - width()));
    const int y = std::clamp(anchor.y() - height(), 0, std::max(0, area->height() - height()));
    move(x, y);
    raise();
    show();
    setFocus(Qt::PopupFocusReason);
}

void PlaceholderPopupTree::mousePressEvent(QMouseEvent* event)
{
    // Only a selection the mouse makes inserts; the arrow keys just move.
    mousePicking_ = true;
    QTreeWidget::mousePressEvent(event);
    mousePicking_ = false;
}

void PlaceholderPopupTree::focusOutEvent(QFocusEvent* event)
{
    QTreeWidget::focusOutEvent(event);
    hide();
}

void PlaceholderPopupTree::Pick(QTreeWidgetItem* item)
{
    switch (ItemKind(item)) {
        case PlaceholderItemKind::All:
            // After the event that picked it: the items are still in use until then.
            QMetaObject::invokeMethod(this, &PlaceholderPopupTree::Rebuild, Qt::QueuedConnection);
            return;
        case PlaceholderItemKind::Category:
            return;
        case PlaceholderItemKind::Root:
        case PlaceholderItemKind::Derived:
            break;
    }
    if (!target_)
        return;
    const ReferenceDelimiters marks = CurrentDelimiters();
    InsertIntoEditBox(target_, marks.left.toQString() + item->text(0) + marks.right.toQString());
}

void InsertIntoEditBox(QWidget* editBox, const QString& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(editBox))
        line->insert(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(editBox))
        plain->textCursor().insertText(text);
}
