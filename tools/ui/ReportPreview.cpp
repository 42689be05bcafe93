#include "tools/ui/ReportPreview.h"

#include "core/ui/OwnedWindow.h"
#include "tools/report/ReportPages.h"

#include <QHeaderView>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTableView>

#include <memory>

QPrintPreviewDialog* OpenReportPreview(const ReportTable& table, const ReportRequest& request, QWidget* owner)
{
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setPageLayout(ReportPageLayout(request, printer->pageLayout()));
    auto* preview = new QPrintPreviewDialog(printer.get(), owner, OwnedWindowFlags());
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->setWindowTitle(QStringLiteral("打印预览"));
    // The printer lives as long as the preview that prints on it.
    QObject::connect(preview, &QObject::destroyed, [printer] {});
    QObject::connect(preview, &QPrintPreviewDialog::paintRequested, preview,
                     [table, request](QPrinter* target) {
                         // Each printer keeps the report's page (the print dialog may change it).
                         QPainter painter(target);
                         PaintReport(painter, *target, table, request);
                     });
    preview->open();
    return preview;
}

ReportSource ReportSourceOf(const QTableView* view)
{
    ReportSource source;
    const QAbstractItemModel* model = view->model();
    source.fontPointSize = view->font().pointSizeF();
    for (int column = 0; column < model->columnCount(); ++column) {
        ReportListColumn listColumn;
        listColumn.title = Text::FromQString(model->headerData(column, Qt::Horizontal).toString());
        // A hidden column that is printed all the same gets a width of its own.
        listColumn.widthPixels = view->isColumnHidden(column) ? 100 : view->columnWidth(column);
        const int alignment = model->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).toInt();
        listColumn.alignment = (alignment & Qt::AlignRight) ? 1 : (alignment & Qt::AlignHCenter) ? 2 : 0;
        source.columns.push_back(listColumn);
    }
    for (int row = 0; row < model->rowCount(); ++row) {
        std::vector<Text> cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells.push_back(Text::FromQString(model->index(row, column).data().toString()));
        source.rows.push_back(std::move(cells));
    }
    return source;
}
