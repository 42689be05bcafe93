#include "tools/report/ReportTable.h"

#include "core/config/StoredForms.h"
#include "core/text/RealFormat.h"
#include "tools/report/ReportFormula.h"

#include <cmath>

namespace {

Text Decimal(int64_t value)
{
    return Text::FromBytes(std::to_string(value));
}

// Statistics: each cell read as a number and added to an integer total that is truncated
// toward zero after every addition (0.9 + 0.9 gives 0, 1.5 + 1.5 gives 2).
Text ColumnTotal(const ReportTable& table, size_t column)
{
    double total = 0;
    for (const std::vector<Text>& row : table.body)
        total = std::trunc(total + config::ParseStoredNumber(row[column]));
    return Decimal(static_cast<int64_t>(total));
}

}  // namespace

ReportTable BuildReportTable(const ReportSource& source, const ReportRequest& request)
{
    ReportTable table;
    if (request.serial) {
        table.headers.push_back("序号"_t);
        table.widths.push_back(kSerialColumnUnits);
        table.alignments.push_back(2);
    }
    for (int column : request.printColumns) {
        const ReportListColumn& listColumn = source.columns.at(static_cast<size_t>(column));
        table.headers.push_back(listColumn.title);
        table.widths.push_back(listColumn.widthPixels * kReportUnitsPerPoint);
        table.alignments.push_back(listColumn.alignment);
    }
    const size_t referencedColumns = table.headers.size();
    for (size_t i = 0; i < source.rows.size(); ++i) {
        std::vector<Text> cells;
        if (request.serial)
            cells.push_back(Decimal(static_cast<int64_t>(i + 1)));
        for (int column : request.printColumns) {
            const std::vector<Text>& listRow = source.rows[i];
            cells.push_back(
                static_cast<size_t>(column) < listRow.size() ? listRow[static_cast<size_t>(column)] : Text());
        }
        table.body.push_back(std::move(cells));
    }
    const std::vector<Text> referenced(table.headers.begin(),
                                       table.headers.begin() + static_cast<long>(referencedColumns));
    for (const auto& [name, formula] : request.formulaColumns) {
        table.headers.push_back(name);
        table.widths.push_back(kFormulaColumnUnits);
        table.alignments.push_back(1);
        for (std::vector<Text>& row : table.body) {
            const std::vector<Text> cells(row.begin(), row.begin() + static_cast<long>(referencedColumns));
            row.push_back(
                FormatReal(EvaluateFormula(SubstituteColumnReferences(formula, referenced, cells))));
        }
    }
    const Text& mode = request.totals.empty() ? "零"_t : request.totals.front();
    if (mode == "一"_t) {
        table.hasTotals = table.totalsIsCount = true;
        table.totalsCells = {" 合计共 "_t + Decimal(static_cast<int64_t>(source.rows.size())) + " 条记录"_t};
    } else if (mode == "二"_t) {
        table.hasTotals = true;
        table.totalsCells.assign(table.headers.size(), Text());
        table.totalsCells[0] = "统 计"_t;
        for (size_t t = 1; t < request.totals.size(); ++t)
            for (size_t column = 0; column < table.headers.size(); ++column)
                if (table.headers[column] == request.totals[t])
                    table.totalsCells[column] = ColumnTotal(table, column);
    }
    return table;
}
