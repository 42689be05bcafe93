#include "core/ui/WindowGeometry.h"

#include "core/config/ConfigStore.h"
#include "core/config/SettingsSection.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

constexpr int kNormal = 0;
constexpr int kMinimised = 2;
constexpr int kMaximised = 3;

int PlacementStateOf(const QWidget* window)
{
    if (window->isMinimized())
        return kMinimised;
    if (window->isMaximized())
        return kMaximised;
    return kNormal;
}

Text PlacementSection(const Text& name)
{
    return (name.empty() ? "主界面"_t : name) + ".尺寸"_t;
}

// The place and size are read and written only for a normal window, after the state.
struct PlacementState {
    int state = kNormal;
};
struct PlacementRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

SettingsSection<PlacementState> PlacementStateKeys()
{
    return {{{"位置", &PlacementState::state}}};
}

SettingsSection<PlacementRect> PlacementRectKeys()
{
    using S = PlacementRect;
    return {{{"左边", &S::left}, {"顶边", &S::top}, {"宽度", &S::width}, {"高度", &S::height}}};
}

PlacementRect RectOf(const QWidget* window)
{
    return {window->x(), window->y(), window->width(), window->height()};
}

}  // namespace

void SaveWindowGeometry(ConfigStore& store, const QWidget* window, const Text& name)
{
    const Text section = PlacementSection(name);
    const PlacementState state{PlacementStateOf(window)};
    PlacementStateKeys().Save(store, section, state);
    if (state.state > 1)
        return;
    PlacementRectKeys().Save(store, section, RectOf(window));
}

void LoadWindowGeometry(ConfigStore& store, QWidget* window, const Text& name)
{
    const Text section = PlacementSection(name);
    PlacementState state{PlacementStateOf(window)};
    PlacementStateKeys().Load(store, section, state);
    Qt::WindowStates states = window->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (state.state == kMinimised)
        states |= Qt::WindowMinimized;
    else if (state.state == kMaximised)
        states |= Qt::WindowMaximized;
    window->setWindowState(states);
    if (state.state > 1)
        return;
    PlacementRect rect = RectOf(window);
    PlacementRectKeys().Load(store, section, rect);
    window->move(rect.left, rect.top);
    window->resize(rect.width, rect.height);
}

bool WindowPlacementStored(ConfigStore& store, const Text& name)
{
    PlacementRect rect;
    rect.width = -1;
    PlacementRectKeys().Load(store, PlacementSection(name), rect);
    return rect.width >= 0;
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
