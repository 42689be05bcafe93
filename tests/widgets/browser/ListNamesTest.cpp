#include "batch/run/BatchServices.h"
#include "batch/run/RunBatch.h"
#include "browser/list/FilterHistory.h"
#include "browser/ui/list/FilterHistoryBox.h"
#include "browser/ui/list/ListRowStatus.h"
#include "support/TempDir.h"
#include "support/widgets/ListTestKit.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTableView>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

using namespace listtest;
namespace fs = std::filesystem;

TEST(ListNames, NameOutsideGbkIsListedShownAndRenamedByTheBatchEngine)
{
    RecordingHost host;
    BatchServices services;
    TempDir dir;
    WriteFileBytes(dir / "café☕.txt", "content");
    WriteFileBytes(dir / "other.txt", "other");
    QTableView view;
    FileListModel model;
    view.setModel(&model);
    model.SetSelectionModel(view.selectionModel());
    ListLoader loader(model);
    loader.StartLoad({Text::FromFsName(dir.path().string())}, false);
    ASSERT_TRUE(WaitForLoads(loader));
    ASSERT_EQ(Column(model, kColumnName), (std::vector<std::string>{"..", "café☕.txt", "other.txt"}));
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), QStringLiteral("café☕.txt"));

    // The 常用 column giving the selected row a new main name that keeps the character.
    view.selectionModel()->select(model.index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    BatchRequest request;
    request.settings =
        CommonRenameSettings{.changeMainName = true, .mainNameMode = 2, .mainNameTemplate = "新☕名"_t};
    RunBatch(services, request, model, false, false);

    EXPECT_TRUE(fs::exists(dir / "新☕名.txt"));
    EXPECT_FALSE(fs::exists(dir / "café☕.txt"));
    EXPECT_EQ(ReadFileBytes(dir / "新☕名.txt"), "content");
    EXPECT_EQ(model.CellText(1, kColumnName).ToUtf8(), "新☕名.txt");
    EXPECT_EQ(model.RowFsPath(1), (dir / "新☕名.txt").string());
    EXPECT_TRUE(fs::exists(dir / "other.txt")) << "only the selected row";
}

TEST(ListNames, NameThatIsNotUtf8IsListedAndReachedThroughItsRealBytes)
{
    RecordingHost host;
    TempDir dir;
    const std::string latin1("caf\xE9.txt");
    WriteFileBytes(dir / latin1, "x");
    FileListModel model;
    ListLoader loader(model);
    loader.StartLoad({Text::FromFsName(dir.path().string())}, false);
    ASSERT_TRUE(WaitForLoads(loader));
    ASSERT_EQ(Column(model, kColumnName), (std::vector<std::string>{"..", "caf?.txt"}));
    EXPECT_EQ(model.CellText(1, kColumnSize), Text("1 B"));
    const std::string real = model.RowFsPath(1);
    EXPECT_EQ(real, (dir / latin1).string());
    ASSERT_EQ(std::rename(real.c_str(), (dir / "renamed.txt").c_str()), 0);
    EXPECT_TRUE(fs::exists(dir / "renamed.txt"));
}

TEST(ListNames, FilterBoxShowsTheHistoryAndItsTwoFixedItems)
{
    FilterHistory history;
    history.Restore(FilterHistory::DefaultStoredText());
    QComboBox box;
    FilterHistoryBox binding(&box, &history);
    ASSERT_EQ(box.count(), 6);
    EXPECT_EQ(box.itemText(0), QStringLiteral("*.txt"));
    EXPECT_EQ(box.itemText(4), QStringLiteral("--------"));
    EXPECT_EQ(box.itemText(5), QStringLiteral("清空全部"));

    box.setEditText(QStringLiteral("*.mp3"));
    history.Add(Text("*.mp3"));
    EXPECT_EQ(box.itemText(0), QStringLiteral("*.mp3"));
    EXPECT_EQ(box.currentText(), QStringLiteral("*.mp3")) << "the typed text stays";

    emit box.activated(box.count() - 1);  // "清空全部"
    EXPECT_TRUE(history.Texts().empty());
    EXPECT_EQ(box.count(), 2);
    EXPECT_TRUE(box.currentText().isEmpty());

    history.Add(Text("*.rar"));
    box.setEditText(QStringLiteral("x"));
    emit box.activated(box.count() - 2);  // "--------"
    EXPECT_TRUE(box.currentText().isEmpty());
    EXPECT_EQ(history.Texts().size(), 1u);
}

TEST(ListNames, RowStatusPanes)
{
    EXPECT_EQ(RowPositionText(2, 120), Text("3:120"));
    EXPECT_EQ(RowPositionText(-1, 0), Text("0:0"));
    EXPECT_EQ(ThousandsText(1234567), Text("1,234,567"));
    EXPECT_EQ(ThousandsText(999), Text("999"));
    EXPECT_EQ(ThousandsText(0), Text("0"));
}
