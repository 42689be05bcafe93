#include "naming/ui/PlaceholderTree.h"

#include "naming/store/PlaceholderTreeLayout.h"

#include <QApplication>
#include <QStyle>
#include <QTreeWidget>

namespace {

constexpr int kKindRole = Qt::UserRole + 1;
constexpr int kSlotRole = Qt::UserRole + 2;
constexpr int kDefinitionRole = Qt::UserRole + 3;

QTreeWidgetItem* MakeItem(QTreeWidgetItem* parent, const Text& text, PlaceholderItemKind kind, int slot,
                          int index)
{
    auto* item = new QTreeWidgetItem(parent);
    item->setText(0, text.toQString());
    item->setData(0, kKindRole, static_cast<int>(kind));
    item->setData(0, kSlotRole, slot);
    item->setData(0, kDefinitionRole, index);
    QStyle* style = QApplication::style();
    switch (kind) {
        case PlaceholderItemKind::All:
            item->setIcon(0, style->standardIcon(QStyle::SP_DriveHDIcon));
            break;
        case PlaceholderItemKind::Category:
            item->setIcon(0, style->standardIcon(QStyle::SP_DirIcon));
            break;
        case PlaceholderItemKind::Root:
            item->setIcon(0, style->standardIcon(QStyle::SP_FileIcon));
            break;
        case PlaceholderItemKind::Derived:
            item->setIcon(0, style->standardIcon(QStyle::SP_FileLinkIcon));
            break;
    }
    return item;
}

}  // namespace

void BuildPlaceholderTree(QTreeWidget* tree, const PlaceholderSlots& table)
{
    tree->clear();
    auto* all = new QTreeWidgetItem(tree);
    all->setText(0, AllPlaceholdersCaption().toQString());
    all->setData(0, kKindRole, static_cast<int>(PlaceholderItemKind::All));
    all->setData(0, kSlotRole, -1);
    all->setData(0, kDefinitionRole, -1);
    all->setIcon(0, QApplication::style()->standardIcon(QStyle::SP_DriveHDIcon));
    for (const PlaceholderTreeGroup& group : PlaceholderTreeLayout()) {
        QTreeWidgetItem* category = MakeItem(all, group.caption, PlaceholderItemKind::Category, -1, -1);
        for (const int slot : group.rootSlots) {
            const auto& definitions = table[static_cast<size_t>(slot)];
            if (definitions.empty())
                continue;
            QTreeWidgetItem* root = MakeItem(category, DefinitionItem(definitions[0].items, 0),
                                             PlaceholderItemKind::Root, slot, 0);
            for (size_t i = 1; i < definitions.size(); ++i)
                AddDerivedItem(root, slot, static_cast<int>(i), DefinitionItem(definitions[i].items, 0));
        }
    }
    all->setExpanded(true);
}

PlaceholderItemKind ItemKind(const QTreeWidgetItem* item)
{
    return static_cast<PlaceholderItemKind>(item->data(0, kKindRole).toInt());
}

int ItemSlot(const QTreeWidgetItem* item)
{
    return item->data(0, kSlotRole).toInt();
}

int ItemDefinition(const QTreeWidgetItem* item)
{
    return item->data(0, kDefinitionRole).toInt();
}

void SetItemDefinition(QTreeWidgetItem* item, int index)
{
    item->setData(0, kDefinitionRole, index);
}

QTreeWidgetItem* AddDerivedItem(QTreeWidgetItem* rootItem, int slot, int index, const Text& name)
{
    return MakeItem(rootItem, name, PlaceholderItemKind::Derived, slot, index);
}
