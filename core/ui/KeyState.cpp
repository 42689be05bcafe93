#include "core/ui/KeyState.h"

#include <QGuiApplication>

bool IsKeyDown(int virtualKey)
{
    const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
    switch (virtualKey) {
        case kVirtualKeyControl:
            return held.testFlag(Qt::ControlModifier);
        case kVirtualKeyShift:
            return held.testFlag(Qt::ShiftModifier);
        case kVirtualKeyAlt:
            return held.testFlag(Qt::AltModifier);
        default:
            return false;
    }
}
