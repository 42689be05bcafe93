#pragma once
// The printed report's table: the list's rows reduced to the printed columns, with the serial
// column, the formula columns and the totals row, in the report's own units (one unit is 1/3.3
// of a point: a list column's width in pixels times 3.3, font sizes likewise).

#include "core/text/Text.h"
#include "platform/DesktopCjkFont.h"

#include <QColor>

#include <optional>
#include <utility>
#include <vector>

constexpr double kReportUnitsPerPoint = 3.3;

// One column of the list as it shows it.
struct ReportListColumn {
    Text title;
    int widthPixels = 100;
    int alignment = 0;  // 0 left, 1 right, 2 centre
};

// What the report reads of the file list: its columns and the text of every cell.
struct ReportSource {
    std::vector<ReportListColumn> columns;
    std::vector<std::vector<Text>> rows;  // one text per list column
    double fontPointSize = 9;
};

struct ReportColours {
    int kind = 0;  // 0 the plain look, 1 the built-in scheme, 2 rows, 3 columns
    QColor header, odd, even;
};

struct ReportRequest {
    Text title;
    QString titleFamily = QString::fromStdString(DesktopCjkFontFamily());
    QColor titleColour = Qt::black;
    bool titleBold = true;
    double titleSizeUnits = 60;
    Text dateText;
    std::vector<int> printColumns;  // 0-based list columns, in order
    bool serial = false;
    int rowsPerPage = 0;  // 0: as many as fit
    int lineStyle = 1;    // 1 full grid, 2 frame and header rule, 3 rules under rows, 4 rules between columns
    int paper = 0;        // index of 纸张
    bool landscape = true;
    double fontSizeUnits = 30;
    std::vector<Text> totals{"零"_t};  // "零" none, "一" count, "二" statistics followed by column titles
    int pageNumberPosition = 0;        // 0 none, 1-3 top left/centre/right, 4-6 bottom
    ReportColours colours;
    Text remark;
    std::vector<std::pair<Text, Text>> formulaColumns;  // (name, formula)
};

struct ReportTable {
    std::vector<Text> headers;
    std::vector<double> widths;   // units
    std::vector<int> alignments;  // as ReportListColumn
    std::vector<std::vector<Text>> body;
    bool hasTotals = false;
    bool totalsIsCount = false;     // "一": one merged text; otherwise statistics cells
    std::vector<Text> totalsCells;  // statistics: one per column; count: the text in cell 0
};

// The serial column's width in units.
constexpr double kSerialColumnUnits = 130;
// A formula column's width in units.
constexpr double kFormulaColumnUnits = 330;

ReportTable BuildReportTable(const ReportSource& source, const ReportRequest& request);
