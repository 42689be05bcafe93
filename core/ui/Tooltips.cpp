#include "core/ui/Tooltips.h"

#include <QWidget>

void AddTooltip(QWidget* control, const Text& text)
{
    if (control)
        control->setToolTip(text.toQString());
}
