// Sorting the file list through its header and the sort popup, as the user does it.

#include "MainWindowSession.h"

#include "browser/list/FileListModel.h"
#include "browser/list/ListLoader.h"
#include "shell/ui/controllers/ListViewController.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

void MakeFile(const fs::path& path, std::size_t size)
{
    std::ofstream(path) << std::string(size, 'x');
}

std::vector<std::string> Column(const FileListModel& model, ListColumn column)
{
    std::vector<std::string> texts;
    for (int row = 0; row < model.RowCount(); ++row)
        texts.push_back(model.CellText(row, column).ToUtf8());
    return texts;
}

void ClickHeader(QTableView* view, int column)
{
    QHeaderView* header = view->horizontalHeader();
    ASSERT_GT(header->sectionSize(column), 0) << "column " << column << " is shown";
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

std::string Title(const FileListModel& model, int column)
{
    return model.headerData(column, Qt::Horizontal).toString().toStdString();
}

}  // namespace

TEST(ListSorting, TwoClicksOnTheSizeHeaderSortUpThenDownAndTheParentRowStaysFirst)
{
    MainWindowSession session;
    MainWindow& window = *session.window;
    ASSERT_TRUE(ShowActive(window));
    const fs::path folder = session.dir / "sizes";
    fs::create_directories(folder);
    MakeFile(folder / "b.txt", 300);
    MakeFile(folder / "a.txt", 20);
    MakeFile(folder / "c.txt", 4000);
    window.Loader().StartLoad({Text::FromFsName(folder.string())}, false);
    ASSERT_TRUE(WaitUntil([&] { return !window.Loader().IsLoading(); }));
    const FileListModel& model = window.ListModel();
    ASSERT_EQ(model.RowCount(), 4);
    QApplication::processEvents();

    ClickHeader(window.FileList(), kColumnSize);
    EXPECT_EQ(Column(model, kColumnName), (std::vector<std::string>{"..", "a.txt", "b.txt", "c.txt"}));
    EXPECT_EQ(Title(model, kColumnSize), "大小 ∴");
    ClickHeader(window.FileList(), kColumnSize);
    EXPECT_EQ(Column(model, kColumnName), (std::vector<std::string>{"..", "c.txt", "b.txt", "a.txt"}));
    EXPECT_EQ(Title(model, kColumnSize), "大小 ∵");

    // One direction for all columns: after a descending sort a click on 名称 sorts up.
    ClickHeader(window.FileList(), kColumnName);
    EXPECT_EQ(Column(model, kColumnName), (std::vector<std::string>{"..", "a.txt", "b.txt", "c.txt"}));
    EXPECT_EQ(Title(model, kColumnName), "名称 ∴");
    EXPECT_EQ(Title(model, kColumnSize), "大小");
}

TEST(ListSorting, AKindPickedInThePopupSortsTheRightClickedColumn)
{
    MainWindowSession session;
    MainWindow& window = *session.window;
    ASSERT_TRUE(ShowActive(window));
    const fs::path folder = session.dir / "numbers";
    fs::create_directories(folder);
    for (const char* name : {"第10集.txt", "第9集.txt", "第100集.txt"})
        MakeFile(folder / name, 1);
    window.Loader().StartLoad({Text::FromFsName(folder.string())}, false);
    ASSERT_TRUE(WaitUntil([&] { return !window.Loader().IsLoading(); }));

    auto* kinds = Child<QListWidget>(window, "选择列表框排序");
    ASSERT_EQ(kinds->count(), 14);
    EXPECT_EQ(kinds->item(6)->text().toStdString(), "按增强数值型");
    window.ListViewControl().ShowSortPopup(kColumnName);
    Child<QLineEdit>(window, "编辑框增强数值")->setText(QStringLiteral("1"));
    const QRect item = kinds->visualItemRect(kinds->item(6));
    QTest::mouseClick(kinds->viewport(), Qt::LeftButton, {}, item.center());

    EXPECT_EQ(Column(window.ListModel(), kColumnName),
              (std::vector<std::string>{"..", "第9集.txt", "第10集.txt", "第100集.txt"}));
    EXPECT_EQ(kinds->item(6)->checkState(), Qt::Checked);
    for (int i = 0; i < kinds->count(); ++i) {
        if (i != 6) {
            EXPECT_EQ(kinds->item(i)->checkState(), Qt::Unchecked) << i;
        }
    }
}
