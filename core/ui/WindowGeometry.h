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
