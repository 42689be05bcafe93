#include "browser/ui/list/ListColumnFitting.h"

#include "browser/list/FileListModel.h"

#include <QHeaderView>
#include <QTableView>

void AttachColumnFitting(QTableView* view, FileListModel* model)
{
    QObject::connect(model, &FileListModel::ColumnWidthsFitted, view, [view](const QList<int>& widths) {
        QHeaderView* header = view->horizontalHeader();
        for (int column = 0; column < widths.size() && column < header->count(); ++column) {
            const int width = widths[column];
            if (width < 0)
                continue;
            header->setSectionHidden(column, width == 0);
            if (width > 0)
                header->resizeSection(column, width);
        }
    });
}
