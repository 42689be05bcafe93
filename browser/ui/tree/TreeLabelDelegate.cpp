#include "browser/ui/tree/TreeLabelDelegate.h"

#include "browser/ui/tree/DirectoryTreeWindow.h"
#include "browser/ui/tree/TreeViewDriver.h"

#include <QLineEdit>
#include <QTreeWidget>

TreeLabelDelegate::TreeLabelDelegate(DirectoryTreeWindow& window, QObject* parent)
    : QStyledItemDelegate(parent), window_(window)
{
}

int TreeLabelDelegate::ItemNumber(const QModelIndex& index) const
{
    // The item of a model index: down from the top-level row through each child row.
    std::vector<int> rows;
    for (QModelIndex at = index; at.isValid(); at = at.parent())
        rows.push_back(at.row());
    QTreeWidget* tree = window_.TreeControl();
    if (rows.empty())
        return -1;
    QTreeWidgetItem* item = tree->topLevelItem(rows.back());
    for (auto row = rows.rbegin() + 1; item && row != rows.rend(); ++row)
        item = item->child(*row);
    return item ? window_.Driver().ItemNumberOfHandle(item) - 1 : -1;
}

QWidget* TreeLabelDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const
{
    if (!window_.BeginTreeLabelEdit(ItemNumber(index)))
        return nullptr;
    return QStyledItemDelegate::createEditor(parent, option, index);
}

void TreeLabelDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (const auto bare = window_.DriveLabelEditText(ItemNumber(index)); line && bare) {
        line->setText(bare->toQString());
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void TreeLabelDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    window_.EndTreeLabelEdit();
    QStyledItemDelegate::destroyEditor(editor, index);
}

void TreeLabelDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                     const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line)
        return;
    if (window_.RenameTreeNode(ItemNumber(index), Text::FromQString(line->text())))
        QStyledItemDelegate::setModelData(editor, model, index);
}
