#pragma once
// The placeholder trees and the manager's parameter grid driven as a user does: an item clicked
// by its name (its category opened first), a value cell edited with the keyboard.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

inline QTreeWidgetItem* ItemNamed(QTreeWidget* tree, const char* name)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->text(0) == QString::fromUtf8(name))
            return *it;
    ADD_FAILURE() << name << " is not in the tree";
    return nullptr;
}

// Clicks an item as the mouse does, opening its category first.
inline void ClickItem(QTreeWidget* tree, const char* name, bool twice = false)
{
    QTreeWidgetItem* item = ItemNamed(tree, name);
    ASSERT_NE(item, nullptr);
    for (QTreeWidgetItem* up = item->parent(); up; up = up->parent())
        up->setExpanded(true);
    tree->scrollToItem(item);
    const QPoint at = tree->visualItemRect(item).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    if (twice)
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
}

// Opens the value cell's editor, types the text and confirms it with Return.
inline void TypeIntoCell(QTableWidget* grid, int row, const char* text)
{
    grid->setCurrentCell(row, 1);
    grid->editItem(grid->item(row, 1));
    auto* editor = grid->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr) << "the cell opens an editor";
    QTest::keySequence(editor, QKeySequence::SelectAll);
    QTest::keyClicks(editor, QString::fromUtf8(text));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
}
