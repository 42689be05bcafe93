#include "core/ui/WindowGeometry.h"

#include "core/config/ConfigStore.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

constexpr int kNormal = 0;
constexpr int kMinimised = 2;
constexpr int kMaximised = 3;

int PlacementState(const QWidget* window)
{
    if (window->isMinimized())
        return kMinimised;
    if (window->isMaximized())
        return kMaximised;
    return kNormal;
}

void SelectPlacementSection(ConfigStore& store, const Text& name)
{
    store.SetSection((name.empty() ? "主界面"_t : name) + ".尺寸"_t);
}

}  // namespace

void SaveWindowGeometry(ConfigStore& store, const QWidget* window, const Text& name)
{
    SelectPlacementSection(store, name);
    const int state = PlacementState(window);
    store.SetNumber("位置"_t, state);
    if (state > 1)
        return;
    store.SetNumber("左边"_t, window->x());
    store.SetNumber("顶边"_t, window->y());
    store.SetNumber("宽度"_t, window->width());
    store.SetNumber("高度"_t, window->height());
}

void LoadWindowGeometry(ConfigStore& store, QWidget* window, const Text& name)
{
    SelectPlacementSection(store, name);
    const int state = static_cast<int>(store.GetNumber("位置"_t, PlacementState(window)));
    Qt::WindowStates states = window->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (state == kMinimised)
        states |= Qt::WindowMinimized;
    else if (state == kMaximised)
        states |= Qt::WindowMaximized;
    window->setWindowState(states);
    if (state > 1)
        return;
    const int left = static_cast<int>(store.GetNumber("左边"_t, window->x()));
    const int top = static_cast<int>(store.GetNumber("顶边"_t, window->y()));
    const int width = static_cast<int>(store.GetNumber("宽度"_t, window->width()));
    const int height = static_cast<int>(store.GetNumber("高度"_t, window->height()));
    window->move(left, top);
    window->resize(width, height);
}

void FitWindowToScreen(QWidget* window, bool fill)
{
    const QScreen* screen = window->screen();
    if (!screen || window->isMaximized() || window->isFullScreen() || window->isMinimized())
        return;
    const QRect area = screen->availableGeometry();
    // What the frame adds around the inside (nothing before a window manager framed it).
    const QSize frame = window->frameGeometry().size() - window->size();
    QSize inside = fill ? area.size() - frame : window->size();
    inside = inside.boundedTo(area.size() - frame).expandedTo(window->minimumSize());
    if (inside != window->size())
        window->resize(inside);
    const QSize outer = inside + frame;
    QPoint at = fill ? area.topLeft() : window->frameGeometry().topLeft();
    at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width())));
    at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height())));
    if (at != window->frameGeometry().topLeft())
        window->move(at);
}
