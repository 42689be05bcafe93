#include "support/Concatenated.h"
#include "support/TempDir.h"
#include "tools/report/ReportFormula.h"
#include "tools/report/ReportPages.h"
#include "tools/report/ReportSettingsStore.h"
#include "tools/report/ReportTable.h"

#include <gtest/gtest.h>

#include <fstream>

TEST(ReportFormula, EvaluatesAsTheReportAlwaysDid)
{
    struct Case {
        const char* formula;
        double expected;
    };
    const Case cases[] = {
        {"1+2*3", 7},
        {"2^3*2", 16},
        {"(1+2)*(3+4)", 21},
        {"((2+3)*2)/4", 2.5},
        {"10-2-3", 5},
        {"2*-3", -3},         // "-" after "*" acts on an empty piece
        {"12(52+13)", 1265},  // a number before a bracket joins its result as text
        {"12*(52+13)/(14-3)-1", 69.9090909090909},
        {"1/0", 0},           // a divisor of 0
        {"1/0.00000001", 0},  // at most 1e-7 counts as 0
        {"2^2^2", 0},         // two "^" in one factor
        {"(1+2", 2},          // no ")" at all: the flat text, where "(1" is no number
        {")1+2(", 0},         // the last "(" has no ")" after it
        {"pi*2", 6.283185307},
        {"e", 2.718282},
        {"abc+1", 1},
        {"", 0},
        {"(0-1)*3", -3},  // the bracket's "-1" joins the text: "-1*3"
        {"3*(0-1)", -1},  // "3*-1": the "-" splits the part
        {"2^5000", 0},    // no finite result
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EvaluateFormula(Text::FromBytes(c.formula)), c.expected, 1e-9) << c.formula;
}

TEST(ReportFormula, ColumnReferencesTakeTheRowsCellsIgnoringCase)
{
    const std::vector<Text> headers{"序号"_t, Text("Size"), Text("Name")};
    const std::vector<Text> cells{Text("3"), Text("10"), Text("file")};
    EXPECT_EQ(SubstituteColumnReferences("[序号]*[size]+[SIZE]"_t, headers, cells), Text("3*10+10"));
    // A cell with an "e" has it read as the number e.
    EXPECT_NEAR(EvaluateFormula(SubstituteColumnReferences(Text("[Name]"), headers, cells)), 0, 1e-12);
    EXPECT_NEAR(EvaluateFormula(Text("1e")), 12.718282, 1e-9);
}

namespace {

ReportSource ListOf(int rows)
{
    ReportSource source;
    source.columns = {{"名称"_t, 120, 0}, {"大小"_t, 60, 1}, {"类型"_t, 60, 0}};
    for (int i = 1; i <= rows; ++i)
        source.rows.push_back({Text::FromBytes(Concatenated("f", std::to_string(i))),
                               Text::FromBytes(std::to_string(i)), Text("t")});
    return source;
}

}  // namespace

TEST(ReportTable, SerialFormulaAndTotalsColumns)
{
    ReportRequest request;
    request.printColumns = {0, 1};
    request.serial = true;
    request.formulaColumns = {{Text("double"), "[大小]*2+[序号]"_t}, {Text("half"), "[大小]/2"_t}};
    const ReportTable counted = [&] {
        ReportRequest r = request;
        r.totals = {"一"_t};
        return BuildReportTable(ListOf(3), r);
    }();
    EXPECT_EQ(counted.headers,
              (std::vector<Text>{"序号"_t, "名称"_t, "大小"_t, Text("double"), Text("half")}));
    EXPECT_EQ(counted.body[2], (std::vector<Text>{Text("3"), Text("f3"), Text("3"), Text("9"), Text("1.5")}));
    EXPECT_EQ(counted.totalsCells, std::vector<Text>{" 合计共 3 条记录"_t});
    EXPECT_DOUBLE_EQ(counted.widths[1], 120 * 3.3);

    request.totals = {"二"_t, "大小"_t, Text("half")};
    const ReportTable statistics = BuildReportTable(ListOf(3), request);
    // half: 0.5 -> 0, 0 + 1 -> 1, 1 + 1.5 -> 2 (truncated after every addition)
    EXPECT_EQ(statistics.totalsCells, (std::vector<Text>{"统 计"_t, Text(), Text("6"), Text(), Text("2")}));
}

TEST(ReportPages, RowsPerPageAndTheTailOnTheLastPage)
{
    ReportRequest request;
    request.printColumns = {0};
    request.rowsPerPage = 25;
    request.totals = {"一"_t};
    const ReportTable table = BuildReportTable(ListOf(60), request);
    const std::vector<ReportPage> pages = PaginateReport(table, request, 500);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[2].firstRow, 50);
    EXPECT_EQ(pages[2].rowCount, 10);
    // Automatic: as many rows as fit; a full last page sends the totals to a page of its own.
    request.rowsPerPage = 0;
    const std::vector<ReportPage> automatic = PaginateReport(table, request, 200);
    int rows = 0;
    for (const ReportPage& page : automatic)
        rows += page.rowCount;
    EXPECT_EQ(rows, 60);
    EXPECT_GT(automatic.size(), 3u);
}

TEST(ReportSettingsStore, KeepsItsRecordInItsFolderAndDeletesOnlyItsOwnFile)
{
    TempDir dir;
    const ReportSettingsStore store(dir.path().string());
    EXPECT_EQ(store.Path(), dir.path().string() + "/qv.dat");
    EXPECT_FALSE(store.Read());
    ReportStoredSettings settings;
    settings.title = "报表\r\n第二行"_t;
    settings.paper = 2;
    settings.rowsPerPage = Text("25");
    settings.serial = true;
    settings.orientation = 1;
    settings.customColumns = true;
    settings.oddColumn = 0xDEDFCE;
    ASSERT_TRUE(store.Write(settings));
    const std::optional<ReportStoredSettings> back = store.Read();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->title, settings.title);
    EXPECT_EQ(back->paper, 2);
    EXPECT_EQ(back->rowsPerPage, Text("25"));
    EXPECT_TRUE(back->serial && back->customColumns && !back->customRows);
    EXPECT_EQ(back->orientation, 1);
    EXPECT_EQ(back->oddColumn, 0xDEDFCE);
    store.Delete();
    EXPECT_FALSE(store.Exists());
    // A file of that name that is not a store stays.
    std::ofstream(dir / "qv.dat") << "someone else's data";
    EXPECT_FALSE(store.Read());
    store.Delete();
    EXPECT_TRUE(store.Exists());
}
