#include "core/ui/WindowGeometry.h"

#include "core/config/ConfigStore.h"

#include <QWidget>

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
