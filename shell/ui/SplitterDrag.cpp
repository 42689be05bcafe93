#include "shell/ui/SplitterDrag.h"

#include <QMouseEvent>
#include <QWidget>

SplitterDrag::SplitterDrag(QWidget* bar, std::function<void(int)> moved)
    : QObject(bar), bar_(bar), moved_(std::move(moved))
{
    bar_->setCursor(Qt::SplitHCursor);
    bar_->installEventFilter(this);
}

int SplitterDrag::Bounded(int left) const
{
    const int right = bar_->parentWidget() ? bar_->parentWidget()->width() - bar_->width() : left;
    return std::max(0, std::min(left, right));
}

bool SplitterDrag::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != bar_)
        return false;
    auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (!mouse)
        return false;
    const int parentX = bar_->mapToParent(mouse->position().toPoint()).x();
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (mouse->button() != Qt::LeftButton)
                return false;
            grabOffset_ = mouse->position().toPoint().x();
            bar_->raise();
            return true;
        case QEvent::MouseMove:
            if (grabOffset_ < 0)
                return false;
            bar_->move(Bounded(parentX - grabOffset_), bar_->y());
            return true;
        case QEvent::MouseButtonRelease: {
            if (grabOffset_ < 0 || mouse->button() != Qt::LeftButton)
                return false;
            const int position = Bounded(parentX - grabOffset_);
            grabOffset_ = -1;
            moved_(position);
            return true;
        }
        default:
            return false;
    }
}
