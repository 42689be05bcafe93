// An automatic preview's texts go back to the rows they were computed for, whatever happened to
// the list while the preview ran, and leave no older text beside them.

#include "batch/run/AutoPreview.h"
#include "browser/list/FileListModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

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
