#pragma once
// The tree of all placeholders that the popup tree of the panels and the manager window show:
// "全部元符", the categories, one item per root and one per derived placeholder under its root,
// built from a snapshot of the placeholder store.

#include "naming/store/PlaceholderStore.h"

class QTreeWidget;
class QTreeWidgetItem;

enum class PlaceholderItemKind { Derived = 0, Root = 1, Category = 2, All = 3 };

// Clears the tree and fills it from the table; "全部元符" is expanded.
void BuildPlaceholderTree(QTreeWidget* tree, const PlaceholderSlots& table);

PlaceholderItemKind ItemKind(const QTreeWidgetItem* item);
// The slot of a root or derived item; -1 for the others.
int ItemSlot(const QTreeWidgetItem* item);
// The definition's 0-based index in its slot (0 for a root); -1 for the others.
int ItemDefinition(const QTreeWidgetItem* item);
void SetItemDefinition(QTreeWidgetItem* item, int index);
// Adds the item of definition `index` of `slot` under its root item.
QTreeWidgetItem* AddDerivedItem(QTreeWidgetItem* rootItem, int slot, int index, const Text& name);
