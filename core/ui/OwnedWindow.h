#pragma once
// The window flags of a window that belongs to another window (a tool window, a previewer): of
// the dialog type, for which the X11 platform sets WM_TRANSIENT_FOR to the owner so that the
// window manager keeps it above the owner (a plain Qt::Window gets no such hint), with the title,
// minimise, maximise and close buttons of a normal window.

#include <Qt>

inline Qt::WindowFlags OwnedWindowFlags()
{
    return Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
           Qt::WindowCloseButtonHint;
}
