#include "tools/ui/SplitterBar.h"

#include <QMouseEvent>
#include <QWidget>

#include <algorithm>

SplitterBar::SplitterBar(QWidget* bar, std::function<std::pair<int, int>()> bounds,
                         std::function<void(int)> moved)
    : QObject(bar), bar_(bar), bounds_(std::move(bounds)), moved_(std::move(moved))
{
    bar_->setCursor(Qt::SplitVCursor);
    bar_->installEventFilter(this);
}

int SplitterBar::Bounded(int top) const
{
    const auto [lowest, highest] = bounds_();
    return std::max(lowest, std::min(top, std::max(lowest, highest)));
}

bool SplitterBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != bar_)
        return false;
    const bool press = event->type() == QEvent::MouseButtonPress;
    const bool move = event->type() == QEvent::MouseMove;
    const bool release = event->type() == QEvent::MouseButtonRelease;
    if (!press && !move && !release)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    const int parentY = bar_->mapToParent(mouse->position().toPoint()).y();
    if (press) {
        if (mouse->button() != Qt::LeftButton)
            return false;
        grabOffset_ = mouse->position().toPoint().y();
        return true;
    }
    if (grabOffset_ < 0)
        return false;
    const int top = Bounded(parentY - grabOffset_);
    if (move) {
        bar_->move(bar_->x(), top);
        return true;
    }
    grabOffset_ = -1;
    moved_(top);
    return true;
}
