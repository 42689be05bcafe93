#pragma once
// Chooses an item of the main window's function tree as a click does: the current item changes
// for a user's reason (the program's own changes are told apart).

#include "shell/ui/MainWindow.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

inline void ChooseTreeItem(MainWindow& window, int index)
{
    QTreeWidgetItemIterator it(window.FunctionTree());
    for (int i = 0; i < index; ++i)
        ++it;
    window.FunctionTree()->setCurrentItem(*it);
}
