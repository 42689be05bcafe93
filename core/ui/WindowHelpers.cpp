#include "core/ui/WindowHelpers.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

QWidget* GetFocusWindow()
{
    return QApplication::focusWidget();
}

void StartWindowDrag(QWidget* widget)
{
    if (!widget)
        return;
    if (QWindow* window = widget->window()->windowHandle())
        window->startSystemMove();
}
