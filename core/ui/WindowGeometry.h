#pragma once
// A window's size and place in the configuration store: section <name>.尺寸 ("主界面.尺寸" when
// the name is empty), keys "位置" (0 normal, 2 minimised, 3 maximised), "左边", "顶边" (the
// position as QWidget::pos gives it, frame included), "宽度", "高度" (the size of the window's
// inside). A window that is minimised or maximised when saved keeps the last normal place
// stored. Both operations leave the placement section selected.

#include "core/text/Text.h"

class ConfigStore;
class QWidget;

void SaveWindowGeometry(ConfigStore& store, const QWidget* window, const Text& name = Text());
void LoadWindowGeometry(ConfigStore& store, QWidget* window, const Text& name = Text());
// Whether a size was stored for the window (none on a first start).
bool WindowPlacementStored(ConfigStore& store, const Text& name = Text());

// Keeps a window, frame included, inside the available area of its screen (the desktop without
// its panels). With `fill` the window takes that whole area (a first start, no stored place);
// otherwise a window larger than the area is shrunk and one reaching past it moved in. The frame
// is known only once a window manager framed the shown window; call it again then
// (core/ui/FramedScreenFit.h waits for that).
void FitWindowToScreen(QWidget* window, bool fill);
