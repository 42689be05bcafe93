#include "browser/ui/list/ListColumnFitting.h"

#include "browser/list/FileListModel.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>

namespace {

// The widest a fitted column gets. A list that is not laid out yet is narrow; half of it would
// cut every name.
int FittedColumnCap(const QTableView* view)
{
    constexpr int kLeastCap = 150;
    return std::max(kLeastCap, view->viewport()->width() / 2);
}

}  // namespace

void AttachColumnFitting(QTableView* view, FileListModel* model)
{
    QObject::connect(model, &FileListModel::ColumnWidthsFitted, view, [view](const QList<int>& widths) {
        QHeaderView* header = view->horizontalHeader();
        const int cap = FittedColumnCap(view);
        for (int column = 0; column < widths.size() && column < header->count(); ++column) {
            const int width = widths[column];
            if (width < 0)
                continue;
            header->setSectionHidden(column, width == 0);
            if (width > 0)
                header->resizeSection(column, std::min(width, cap));
        }
    });
}
