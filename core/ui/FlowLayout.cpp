#include "core/ui/FlowLayout.h"

#include <QWidget>

#include <algorithm>

namespace {

int MinimumWidth(const QLayoutItem* item)
{
    return std::max(item->minimumSize().width(), 0);
}

int HeightAt(const QLayoutItem* item, int width)
{
    const int wanted = item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
    return std::max(wanted, item->minimumSize().height());
}

}  // namespace

FlowLayout::FlowLayout(QWidget* parent) : QLayout(parent) {}

FlowLayout::~FlowLayout()
{
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem* item)
{
    items_.append(item);
}

int FlowLayout::count() const
{
    return static_cast<int>(items_.size());
}

QLayoutItem* FlowLayout::itemAt(int index) const
{
    return items_.value(index);
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    return (index >= 0 && index < items_.size()) ? items_.takeAt(index) : nullptr;
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    return Qt::Horizontal;
}

int FlowLayout::heightForWidth(int width) const
{
    return PlaceRows(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::minimumSize() const
{
    int width = 0;
    for (const QLayoutItem* item : items_)
        if (!item->isEmpty())
            width = std::max(width, MinimumWidth(item));
    const QMargins margins = contentsMargins();
    width += margins.left() + margins.right();
    return QSize(width, heightForWidth(width));
}

QSize FlowLayout::sizeHint() const
{
    // Everything in one row.
    int width = 0;
    int shown = 0;
    for (const QLayoutItem* item : items_)
        if (!item->isEmpty()) {
            width += item->sizeHint().width();
            ++shown;
        }
    const QMargins margins = contentsMargins();
    width += std::max(shown - 1, 0) * spacing() + margins.left() + margins.right();
    return QSize(width, heightForWidth(width));
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    PlaceRows(rect, true);
}

int FlowLayout::PlaceRows(const QRect& rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int gap = std::max(spacing(), 0);
    QList<QLayoutItem*> shown;
    for (QLayoutItem* item : items_)
        if (!item->isEmpty())
            shown.append(item);

    int y = area.y();
    for (qsizetype first = 0; first < shown.size();) {
        // The row: at least one item, then every item that still fits at its minimum width.
        qsizetype end = first + 1;
        int used = MinimumWidth(shown[first]);
        while (end < shown.size() && used + gap + MinimumWidth(shown[end]) <= area.width()) {
            used += gap + MinimumWidth(shown[end]);
            ++end;
        }
        // The spare width goes to the row's items in proportion to their minimum widths.
        const int spare = std::max(area.width() - used, 0);
        const int minimumSum = std::max(used - static_cast<int>(end - first - 1) * gap, 1);
        QList<int> widths;
        int given = 0;
        for (qsizetype i = first; i < end; ++i) {
            const int extra =
                (i + 1 == end)
                    ? spare - given
                    : static_cast<int>(static_cast<long long>(spare) * MinimumWidth(shown[i]) / minimumSum);
            given += extra;
            widths.append(std::min(MinimumWidth(shown[i]) + extra, shown[i]->maximumSize().width()));
        }
        int rowHeight = 0;
        for (qsizetype i = first; i < end; ++i)
            rowHeight = std::max(rowHeight, HeightAt(shown[i], widths[i - first]));
        if (apply) {
            int x = area.x();
            for (qsizetype i = first; i < end; ++i) {
                const int height = std::min(rowHeight, shown[i]->maximumSize().height());
                shown[i]->setGeometry(QRect(x, y, widths[i - first], height));
                x += widths[i - first] + gap;
            }
        }
        y += rowHeight + gap;
        first = end;
    }
    const int bottom = shown.isEmpty() ? area.y() : y - gap;
    return bottom - rect.y() + contentsMargins().bottom();
}
