#pragma once
// Small window helpers for previewers and popups.

class QWidget;

// The widget that has the keyboard focus, nullptr when none of the program's widgets has it.
QWidget* GetFocusWindow();

// Starts moving the widget's window as if its title bar were dragged, so that a frameless
// window moves by whatever control was pressed. Call from a mouse-press handler.
void StartWindowDrag(QWidget* widget);
