#pragma once
// Laying the report's table out on pages and painting them: the title, date and header rows
// repeat on every page, the totals row and the remark follow the last data row, and a page
// number goes where it was chosen.

#include "tools/report/ReportTable.h"

#include <QPageLayout>

class QPagedPaintDevice;
class QPainter;

// The page of the request: paper (index of 纸张; 0 the device's default), orientation and the
// margins of 180 units.
QPageLayout ReportPageLayout(const ReportRequest& request, const QPageLayout& deviceDefault);

// The data rows on each page (first row, count).
struct ReportPage {
    int firstRow = 0;
    int rowCount = 0;
};

// Pages for a paint area of `pageHeightPoints`: rowsPerPage rows each when it is set, else as
// many as fit; the totals row and the remark need room on the last page.
std::vector<ReportPage> PaginateReport(const ReportTable& table, const ReportRequest& request,
                                       double pageHeightPoints);

// Paints every page onto the device (which starts a new page between them); the painter is
// active on the device.
void PaintReport(QPainter& painter, QPagedPaintDevice& device, const ReportTable& table,
                 const ReportRequest& request);
