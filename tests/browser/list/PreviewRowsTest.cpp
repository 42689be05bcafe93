// An automatic preview's texts go back to the rows they were computed for, whatever happened to
// the list while the preview ran, and leave no older text beside them.

#include "batch/run/AutoPreview.h"
#include "browser/list/FileListModel.h"
#include "browser/list/FtpListSource.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

const Text kFolder("ftp://host/d");  // remote rows: nothing is read from the disk

void AddRows(FileListModel& model, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        model.AddFileRow(kFolder + Text("/") + Text::FromBytes(name), false);
}

// Name -> preview text of every row.
std::map<std::string, std::string> Previews(const FileListModel& model)
{
    std::map<std::string, std::string> previews;
    for (int row = 0; row < model.RowCount(); ++row)
        previews[model.CellText(row, kColumnName).ToUtf8()] = model.CellText(row, kColumnPreview).ToUtf8();
    return previews;
}

// What the preview run does: each row of the snapshot gets "<name>-new".
AutoPreviewResult PreviewOf(const FileListModel& model, int limit)
{
    auto snapshot = ListSnapshot::Take(model, limit);
    for (int row = 0; row < snapshot->RowCount(); ++row)
        snapshot->SetCellText(row, kColumnPreview, snapshot->CellText(row, kColumnName) + Text("-new"));
    return {1, snapshot->PreviewCells()};
}

}  // namespace

TEST(PreviewRows, TextsLandOnlyOnTheRowsTheyWereComputedFor)
{
    struct Case {
        const char* what;
        std::function<void(FileListModel&)> change;
        std::map<std::string, std::string> expected;
    };
    const Case cases[] = {
        {"nothing changed", [](FileListModel&) {}, {{"a", "a-new"}, {"b", "b-new"}, {"c", "c-new"}}},
        {"the parent entry came in front",
         [](FileListModel& m) { m.SetParentEntry(Text("ftp://host"), std::string()); },
         {{"..", ""}, {"a", "a-new"}, {"b", "b-new"}, {"c", "c-new"}}},
        {"reloaded",
         [](FileListModel& m) {
             m.ClearRows();
             AddRows(m, {"a", "b", "c"});
         },
         {{"a", ""}, {"b", ""}, {"c", ""}}},
        {"reloaded in another order with fewer rows",
         [](FileListModel& m) {
             m.ClearRows();
             AddRows(m, {"c", "x"});
         },
         {{"c", ""}, {"x", ""}}},
        {"b renamed",
         [](FileListModel& m) { m.SetCellText(1, kColumnName, Text("z")); },
         {{"a", "a-new"}, {"z", ""}, {"c", "c-new"}}},
        {"b moved to another folder",
         [](FileListModel& m) { m.SetCellText(1, kColumnFolder, Text("/tmp")); },
         {{"a", "a-new"}, {"b", ""}, {"c", "c-new"}}},
    };
    for (const Case& c : cases) {
        FileListModel model;
        AddRows(model, {"a", "b", "c"});
        const AutoPreviewResult result = PreviewOf(model, 20);
        c.change(model);
        ApplyAutoPreview(result, model);
        EXPECT_EQ(Previews(model), c.expected) << c.what;
    }
}

TEST(PreviewRows, OlderTextsAreEmptiedAndThePreviewColumnIsFitted)
{
    FileListModel model;
    AddRows(model, {"a", "b", "c", "d", "e"});
    for (int row = 0; row < model.RowCount(); ++row)
        model.SetCellText(row, kColumnPreview, Text("old"));
    QList<int> fitted;
    QObject::connect(&model, &FileListModel::ColumnWidthsFitted,
                     [&](const QList<int>& widths) { fitted = widths; });

    ApplyAutoPreview(PreviewOf(model, 1), model);  // the limit: the first two rows

    EXPECT_EQ(Previews(model), (std::map<std::string, std::string>{
                                   {"a", "a-new"}, {"b", "b-new"}, {"c", ""}, {"d", ""}, {"e", ""}}));
    ASSERT_EQ(fitted.size(), kListColumnCount);
    EXPECT_EQ(fitted[kColumnPreview], 5 * 8 + 12) << "the longest preview text, so it is seen";
    EXPECT_EQ(fitted[kColumnName], -1) << "only 预览 is fitted";

    ApplyAutoPreview({2, {}}, model);  // a preview that wrote nothing
    for (const auto& [name, preview] : Previews(model))
        EXPECT_EQ(preview, "") << name;
}

// The list keeps the rows that hold a 预览 text, so that emptying the texts visits those alone: after
// rows come and go it must still name exactly them, or an old text would stay behind.
TEST(PreviewRows, TheRowsHoldingATextAreKnownWhateverCameOrWent)
{
    struct Case {
        const char* what;
        std::function<void(FileListModel&)> change;
    };
    const Case cases[] = {
        {"nothing changed", [](FileListModel&) {}},
        {"the first row removed", [](FileListModel& m) { m.RemoveFileRow(0); }},
        {"a row with a text removed", [](FileListModel& m) { m.RemoveFileRow(1); }},
        {"the last row removed", [](FileListModel& m) { m.RemoveFileRow(4); }},
        {"the parent entry came in front",
         [](FileListModel& m) { m.SetParentEntry(Text("ftp://host"), std::string()); }},
        {"a row that holds a text appended",
         [](FileListModel& m) {
             FileRow row = FtpItemRow(kFolder + Text("/f"), false);
             row.preview = Text("f-new");
             m.InsertFileRow(std::move(row));
         }},
        {"rows that hold a text appended at once",
         [](FileListModel& m) {
             std::vector<FileRow> rows;
             for (const char* name : {"f", "g"}) {
                 rows.push_back(FtpItemRow(kFolder + Text("/") + Text::FromBytes(name), false));
                 rows.back().preview = Text("new");
             }
             m.AppendRows(std::move(rows));
         }},
        {"a text emptied", [](FileListModel& m) { m.SetCellText(3, kColumnPreview, Text()); }},
        {"reloaded",
         [](FileListModel& m) {
             m.ClearRows();
             AddRows(m, {"a", "b"});
         }},
    };
    for (const Case& c : cases) {
        FileListModel model;
        AddRows(model, {"a", "b", "c", "d", "e"});
        model.SetCellText(1, kColumnPreview, Text("b-new"));
        model.SetCellText(3, kColumnPreview, Text("d-new"));
        c.change(model);

        std::vector<int> holding;
        std::vector<std::string> names;
        for (int row = 0; row < model.RowCount(); ++row) {
            if (!model.CellText(row, kColumnPreview).empty())
                holding.push_back(row);
            names.push_back(model.CellText(row, kColumnName).ToUtf8());
        }
        EXPECT_EQ(model.RowsWithPreviewText(), holding) << c.what;

        ClearPreviewTexts(model);
        for (int row = 0; row < model.RowCount(); ++row) {
            EXPECT_EQ(model.CellText(row, kColumnPreview), Text()) << c.what << ", row " << row;
            EXPECT_EQ(model.CellText(row, kColumnName).ToUtf8(), names[static_cast<size_t>(row)])
                << c.what << ", row " << row;
        }
        EXPECT_TRUE(model.RowsWithPreviewText().empty()) << c.what;
    }
}
