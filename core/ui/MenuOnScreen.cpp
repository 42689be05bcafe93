#include "core/ui/MenuOnScreen.h"

#include <QEvent>
#include <QMenu>
#include <QScreen>

#include <algorithm>

namespace {

class MenuPlacer : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* menu = qobject_cast<QMenu*>(watched);
        if (menu && event->type() == QEvent::Show && menu->screen()) {
            const QRect area = menu->screen()->availableGeometry();
            const QRect at = menu->geometry();
            const int x =
                std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - at.width()));
            const int y =
                std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - at.height()));
            if (x != at.x() || y != at.y())
                menu->move(x, y);
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void KeepMenuOnScreen(QMenu* menu)
{
    auto* placer = new MenuPlacer(menu);
    menu->installEventFilter(placer);
    for (QMenu* sub : menu->findChildren<QMenu*>())
        sub->installEventFilter(placer);
}
