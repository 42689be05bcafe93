#pragma once
// The print preview of the report, titled "打印预览", from which the user prints (to a printer
// or a PDF file); and what the report reads of a list view.

#include "tools/report/ReportTable.h"

class QPrintPreviewDialog;
class QTableView;
class QWidget;

// Opens the preview of the table, not modal; it is destroyed when closed.
QPrintPreviewDialog* OpenReportPreview(const ReportTable& table, const ReportRequest& request,
                                       QWidget* owner);

// The columns (title, width, alignment) and the cells of a list view, as it shows them.
ReportSource ReportSourceOf(const QTableView* view);
