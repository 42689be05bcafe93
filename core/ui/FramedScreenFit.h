#pragma once
// A window's fit to the screen, done again once a window manager has framed the shown window: the fit at load
// knew no frame, so a window that filled the screen would put its status bar under the screen's edge by the
// height of the title bar. The frame comes when the window manager gets to it, which is later than usual
// while it starts itself, while the machine is busy or while the start's notices open beside the window; so
// the fit waits for the frame itself rather than for a fixed time.

#include <QSize>

class QWidget;

// After the window was shown: once it is framed, fits it, frame included, into the available area
// (filling that area with `fill`, a first start), provided it still has the size the load gave it
// (`loadedSize`); a window resized meanwhile, or never framed (no window manager), is left alone.
void FitToScreenOnceFramed(QWidget* window, QSize loadedSize, bool fill);
// The same for a window that keeps the size it has now and never fills the screen (the tool and
// reader windows). Call it from the window's showEvent.
void FitToScreenOnceFramed(QWidget* window);
