#include "browser/ui/list/ListColumnFitting.h"

#include "browser/list/FileListModel.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace {

// The widest a fitted column gets. A list that is not laid out yet is narrow; half of it would
// cut every name.
int FittedColumnCap(const QTableView* view)
{
    constexpr int kLeastCap = 150;
    return std::max(kLeastCap, view->viewport()->width() / 2);
}

// Fits that follow each other this closely (a preview per keystroke) are one burst.
constexpr int kSettleMs = 400;
// Room a column gets when it grows during a burst, so that the next keys fit without a resize.
constexpr int kGrowthRoom = 3 * 8;

// Resizing a column lays out and repaints the whole list right of it, the header and the scroll
// bar. While fits come in a burst, a column only grows (with some room) when its texts no longer
// fit, and shrinks once the burst has settled: then it fits its texts exactly again.
class ColumnFitting : public QObject {
public:
    explicit ColumnFitting(QTableView* view) : QObject(view), view_(view)
    {
        settle_.setSingleShot(true);
        settle_.setInterval(kSettleMs);
        connect(&settle_, &QTimer::timeout, this, &ColumnFitting::Settle);
    }

    void Fit(const QList<int>& widths)
    {
        QHeaderView* header = view_->horizontalHeader();
        const int cap = FittedColumnCap(view_);
        const int count = std::min(static_cast<int>(widths.size()), header->count());
        if (static_cast<int>(pending_.size()) < count) {
            pending_.resize(static_cast<size_t>(count), -1);
            lastFit_.resize(static_cast<size_t>(count));
        }
        bool waiting = false;
        for (int column = 0; column < count; ++column) {
            const int width = widths[column];
            if (width < 0)
                continue;
            QElapsedTimer& last = lastFit_[static_cast<size_t>(column)];
            const bool burst = last.isValid() && last.elapsed() < kSettleMs;
            last.start();
            pending_[static_cast<size_t>(column)] = -1;
            header->setSectionHidden(column, width == 0);
            if (width == 0)
                continue;
            // Never narrower than the column's title: a mark (√) or a column asked for whose
            // cells are empty (创建 after a time change that left it out) would cut the header.
            const int exact = std::max(std::min(width, cap), header->sectionSizeHint(column));
            const int now = header->sectionSize(column);
            if (!burst)
                header->resizeSection(column, exact);
            else if (exact > now)
                header->resizeSection(column, std::min(exact + kGrowthRoom, cap));
            if (burst && exact != header->sectionSize(column)) {
                pending_[static_cast<size_t>(column)] = exact;
                waiting = true;
            }
        }
        if (waiting)
            settle_.start();
    }

private:
    void Settle()
    {
        QHeaderView* header = view_->horizontalHeader();
        for (size_t column = 0; column < pending_.size(); ++column) {
            if (pending_[column] > 0 && static_cast<int>(column) < header->count() &&
                !header->isSectionHidden(static_cast<int>(column)))
                header->resizeSection(static_cast<int>(column), pending_[column]);
            pending_[column] = -1;
        }
    }

    QTableView* view_;
    QTimer settle_;
    std::vector<int> pending_;  // the exact width a column takes when the burst settles; -1: none
    std::vector<QElapsedTimer> lastFit_;
};

}  // namespace

void AttachColumnFitting(QTableView* view, FileListModel* model)
{
    auto* fitting = new ColumnFitting(view);
    QObject::connect(model, &FileListModel::ColumnWidthsFitted, fitting,
                     [fitting](const QList<int>& widths) { fitting->Fit(widths); });
}
