#include "tools/report/ReportPages.h"

#include "platform/DesktopCjkFont.h"

#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <numeric>

namespace {

// The template's font size, in which the header and data row heights are measured.
constexpr double kTemplateFontUnits = 40;
constexpr double kMarginUnits = 180;
constexpr double kRemarkLastRowUnits = 150;

double Points(double units)
{
    return units / kReportUnitsPerPoint;
}

struct RowHeights {
    double title, date, header, data, totals, remark, pageNumber;
};

RowHeights HeightsOf(const ReportRequest& request)
{
    RowHeights h;
    h.title = request.title.empty() ? 0 : Points(3 * request.titleSizeUnits);
    h.date = Points(1.5 * kTemplateFontUnits);
    h.header = Points(1.6 * kTemplateFontUnits);
    h.data = Points(1.5 * kTemplateFontUnits);
    h.totals = Points(1.6 * kTemplateFontUnits);
    h.remark = request.remark.empty() ? 0 : 2 * h.data + Points(kRemarkLastRowUnits);
    h.pageNumber = request.pageNumberPosition > 0 ? h.data : 0;
    return h;
}

QPageSize PaperSize(int paper, const QPageSize& fallback)
{
    switch (paper) {
        case 1:
            return QPageSize(QPageSize::A3);
        case 2:
            return QPageSize(QPageSize::A4);
        case 3:
            return QPageSize(QPageSize::A5);
        case 4:
            return QPageSize(QSizeF(250, 354), QPageSize::Millimeter, QStringLiteral("B4"));
        case 5:
            return QPageSize(QSizeF(182, 257), QPageSize::Millimeter, QStringLiteral("B5"));
        case 6:
            return QPageSize(QSizeF(215, 275), QPageSize::Millimeter, QStringLiteral("四开"));
        case 7:
            return QPageSize(QSizeF(146, 215), QPageSize::Millimeter, QStringLiteral("十六开"));
        case 8:
            return QPageSize(QSizeF(97, 151), QPageSize::Millimeter, QStringLiteral("三十二开"));
        default:
            return fallback;
    }
}

// Painting coordinates are points, scaled to the device; a font's point size is already
// measured at the device's resolution, so it is divided by that scale.
QFont ScaledFont(const QString& family, double points, bool bold, double deviceScale)
{
    QFont font(family);
    font.setPointSizeF(std::max(1.0, points) / deviceScale);
    font.setBold(bold);
    return font;
}

class PagePainter {
public:
    PagePainter(QPainter& painter, const ReportTable& table, const ReportRequest& request, double width,
                double deviceScale)
        : p_(painter), table_(table), request_(request), h_(HeightsOf(request)), deviceScale_(deviceScale)
    {
        const double total = std::accumulate(table.widths.begin(), table.widths.end(), 0.0);
        // A table wider than the page is narrowed to fit.
        const double scale = total > 0 && Points(total) > width ? width / Points(total) : 1.0;
        for (double units : table.widths)
            widths_.push_back(Points(units) * scale);
        tableWidth_ = std::accumulate(widths_.begin(), widths_.end(), 0.0);
        pageWidth_ = width;
    }

    void Paint(const ReportPage& page, int number, int count, bool last, double pageHeight)
    {
        double y = 0;
        if (request_.pageNumberPosition >= 1 && request_.pageNumberPosition <= 3)
            y += PageNumber(number, count, 0);
        if (h_.title > 0) {
            p_.setFont(ScaledFont(request_.titleFamily, Points(request_.titleSizeUnits), request_.titleBold,
                                  deviceScale_));
            p_.setPen(request_.titleColour);
            p_.drawText(QRectF(0, y, tableWidth_, h_.title), Qt::AlignCenter, request_.title.toQString());
            y += h_.title;
        }
        p_.setPen(Qt::black);
        p_.setFont(TableFont(true));
        p_.drawText(QRectF(2, y, tableWidth_ - 4, h_.date), Qt::AlignVCenter | Qt::AlignLeft,
                    request_.dateText.toQString());
        y += h_.date;
        const double tableTop = y;
        Row(table_.headers, y, h_.header, true, -1);
        y += h_.header;
        const double headerBottom = y;
        std::vector<double> rowBottoms;
        for (int i = 0; i < page.rowCount; ++i) {
            const int row = page.firstRow + i;
            Row(table_.body[static_cast<size_t>(row)], y, h_.data, false, row);
            y += h_.data;
            rowBottoms.push_back(y);
        }
        if (last && table_.hasTotals) {
            Totals(y);
            y += h_.totals;
            rowBottoms.push_back(y);
        }
        Rules(tableTop, headerBottom, rowBottoms, y);
        if (last && h_.remark > 0) {
            p_.setFont(TableFont(false));
            p_.drawText(QRectF(2, y, tableWidth_ - 4, h_.remark),
                        Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, request_.remark.toQString());
        }
        if (request_.pageNumberPosition >= 4)
            PageNumber(number, count, pageHeight - h_.pageNumber);
    }

private:
    QFont TableFont(bool bold) const
    {
        return ScaledFont(QString::fromStdString(DesktopCjkFontFamily()), Points(request_.fontSizeUnits),
                          bold, deviceScale_);
    }

    double PageNumber(int number, int count, double y)
    {
        const int position = (request_.pageNumberPosition - 1) % 3;
        const Qt::Alignment alignment = position == 0   ? Qt::AlignLeft
                                        : position == 1 ? Qt::AlignHCenter
                                                        : Qt::AlignRight;
        p_.setPen(Qt::black);
        p_.setFont(TableFont(false));
        p_.drawText(QRectF(0, y, pageWidth_, h_.pageNumber), alignment | Qt::AlignVCenter,
                    QStringLiteral("第 %1 页 共 %2 页").arg(number).arg(count));
        return h_.pageNumber;
    }

    QColor Background(int row, size_t column) const
    {
        const ReportColours& c = request_.colours;
        if (row < 0)
            return c.kind == 0 ? QColor() : c.header;
        switch (c.kind) {
            case 1:
                return c.odd;
            case 2:
                return row % 2 == 0 ? c.odd : c.even;
            case 3:
                return column % 2 == 0 ? c.odd : c.even;
            default:
                return QColor();
        }
    }

    void Row(const std::vector<Text>& cells, double y, double height, bool header, int row)
    {
        p_.setFont(TableFont(header));
        double x = 0;
        for (size_t column = 0; column < widths_.size(); ++column) {
            const QRectF cell(x, y, widths_[column], height);
            if (const QColor background = Background(row, column); background.isValid())
                p_.fillRect(cell, background);
            const int a = header ? 2 : table_.alignments[column];
            const Qt::Alignment alignment = a == 1   ? Qt::AlignRight
                                            : a == 2 ? Qt::AlignHCenter
                                                     : Qt::AlignLeft;
            p_.setPen(Qt::black);
            if (column < cells.size())
                p_.drawText(cell.adjusted(3, 0, -3, 0), alignment | Qt::AlignVCenter,
                            cells[column].toQString());
            x += widths_[column];
        }
    }

    void Totals(double y)
    {
        if (request_.colours.kind != 0)
            p_.fillRect(QRectF(0, y, tableWidth_, h_.totals), request_.colours.header);
        if (table_.totalsIsCount) {
            p_.setFont(TableFont(true));
            p_.setPen(Qt::black);
            p_.drawText(QRectF(3, y, tableWidth_ - 6, h_.totals), Qt::AlignLeft | Qt::AlignVCenter,
                        table_.totalsCells.front().toQString());
            return;
        }
        p_.setFont(TableFont(true));
        double x = 0;
        for (size_t column = 0; column < widths_.size(); ++column) {
            p_.drawText(QRectF(x, y, widths_[column], h_.totals), Qt::AlignCenter,
                        table_.totalsCells[column].toQString());
            x += widths_[column];
        }
    }

    // The frame always; inner rules by the line style.
    void Rules(double top, double headerBottom, const std::vector<double>& rowBottoms, double bottom)
    {
        p_.setPen(QPen(Qt::black, 0.6));
        const int style = request_.lineStyle;
        const bool verticals = style == 1 || style == 4;
        const bool rowRules = style == 1 || style == 3;
        if (style != 0)
            p_.drawLine(QPointF(0, headerBottom), QPointF(tableWidth_, headerBottom));
        if (rowRules)
            for (size_t i = 0; i + 1 < rowBottoms.size(); ++i)
                p_.drawLine(QPointF(0, rowBottoms[i]), QPointF(tableWidth_, rowBottoms[i]));
        if (verticals) {
            double x = 0;
            const double totalsTop = table_.hasTotals && table_.totalsIsCount && !rowBottoms.empty() &&
                                             rowBottoms.back() == bottom && rowBottoms.size() > 1
                                         ? rowBottoms[rowBottoms.size() - 2]
                                         : bottom;
            for (size_t column = 0; column + 1 < widths_.size(); ++column) {
                x += widths_[column];
                p_.drawLine(QPointF(x, top), QPointF(x, totalsTop));
            }
        }
        p_.setPen(QPen(Qt::black, 1.2));
        p_.drawRect(QRectF(0, top, tableWidth_, bottom - top));
    }

    QPainter& p_;
    const ReportTable& table_;
    const ReportRequest& request_;
    RowHeights h_;
    std::vector<double> widths_;
    double tableWidth_ = 0;
    double pageWidth_ = 0;
    double deviceScale_ = 1;
};

}  // namespace

QPageLayout ReportPageLayout(const ReportRequest& request, const QPageLayout& deviceDefault)
{
    const double margin = Points(kMarginUnits);
    return QPageLayout(PaperSize(request.paper, deviceDefault.pageSize()),
                       request.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(margin, margin, margin, margin), QPageLayout::Point);
}

std::vector<ReportPage> PaginateReport(const ReportTable& table, const ReportRequest& request,
                                       double pageHeightPoints)
{
    const RowHeights h = HeightsOf(request);
    const double repeated = h.pageNumber + h.title + h.date + h.header;
    const double tail = (table.hasTotals ? h.totals : 0) + h.remark;
    const int fitting = std::max(1, static_cast<int>((pageHeightPoints - repeated) / h.data));
    const int perPage = request.rowsPerPage > 0 ? request.rowsPerPage : fitting;
    std::vector<ReportPage> pages;
    const int rows = static_cast<int>(table.body.size());
    for (int first = 0; first < rows; first += perPage)
        pages.push_back({first, std::min(perPage, rows - first)});
    if (pages.empty())
        pages.push_back({0, 0});
    // The totals row and the remark go onto a page of their own when the last one is full.
    const ReportPage& last = pages.back();
    if (last.rowCount > 0 && repeated + last.rowCount * h.data + tail > pageHeightPoints && tail > 0)
        pages.push_back({rows, 0});
    return pages;
}

// The height a page needs: its repeated rows, its data rows and, on the last page, the tail.
static double NeededHeight(const ReportTable& table, const ReportRequest& request, const ReportPage& page,
                           bool last)
{
    const RowHeights h = HeightsOf(request);
    const double tail = last ? (table.hasTotals ? h.totals : 0) + h.remark : 0;
    return h.pageNumber + h.title + h.date + h.header + page.rowCount * h.data + tail;
}

void PaintReport(QPainter& painter, QPagedPaintDevice& device, const ReportTable& table,
                 const ReportRequest& request)
{
    const QRectF area = device.pageLayout().paintRect(QPageLayout::Point);
    const double deviceScale = device.logicalDpiX() / 72.0;
    const std::vector<ReportPage> pages = PaginateReport(table, request, area.height());
    // More rows per page than the paper holds at full size: every page is drawn smaller, so the
    // chosen rows still share a page.
    double needed = 0;
    for (size_t i = 0; i < pages.size(); ++i)
        needed = std::max(needed, NeededHeight(table, request, pages[i], i + 1 == pages.size()));
    const double fit = needed > area.height() ? area.height() / needed : 1.0;
    PagePainter pagePainter(painter, table, request, area.width() / fit, deviceScale);
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0)
            device.newPage();
        painter.save();
        painter.scale(deviceScale * fit, deviceScale * fit);
        pagePainter.Paint(pages[i], static_cast<int>(i + 1), static_cast<int>(pages.size()),
                          i + 1 == pages.size(), area.height() / fit);
        painter.restore();
    }
}
