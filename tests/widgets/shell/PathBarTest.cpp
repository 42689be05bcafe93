// The breadcrumb path bar above the list: its segment buttons follow the tree's selection and go
// where they point; back and forward revisit the folders loaded one at a time.

#include "MainWindowSession.h"

#include "browser/list/FileListModel.h"
#include "browser/list/ListLoader.h"
#include "browser/ui/tree/DirectoryTreeWindow.h"
#include "shell/PathBreadcrumb.h"
#include "shell/ui/PathBar.h"
#include "shell/ui/controllers/ListCommandsController.h"
#include "support/widgets/ListTestKit.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

Text PathText(const fs::path& path)
{
    return Text::FromFsName(path.string());
}

bool ListsNow(MainWindow& window, const std::string& name)
{
    const FileListModel& model = window.ListModel();
    for (int row = 0; row < model.RowCount(); ++row)
        if (model.CellText(row, kColumnName).ToUtf8() == name)
            return true;
    return false;
}

// Waits for the load to end with the name listed.
bool Lists(MainWindow& window, const std::string& name)
{
    return WaitUntil([&] { return !window.Loader().IsLoading() && ListsNow(window, name); });
}

void Select(MainWindow& window, const fs::path& path)
{
    window.DirectoryTree()->Model().ExpandTreeToPath(PathText(path));
}

// Jumps as the user does: the path typed into the path box, then Enter.
void Jump(MainWindow& window, const fs::path& path)
{
    auto* box = Child<QLineEdit>(window, "编辑框路径");
    box->setText(QString::fromStdString(path.string()));
    emit box->returnPressed();
}

std::vector<std::string> Captions(const PathBar& bar)
{
    std::vector<std::string> captions;
    for (const QToolButton* button : bar.SegmentButtons())
        captions.push_back(button->text().toStdString());
    return captions;
}

}  // namespace

TEST(PathBar, SegmentsFollowTheTreeAndGoWhereTheyPoint)
{
    MainWindowSession session(false);
    listtest::RecordingHost host;
    MainWindow& window = *session.window;
    const fs::path deep = session.dir / "甲" / "乙" / "丙";
    fs::create_directories(deep);
    std::ofstream(session.dir / "甲" / "在甲.txt") << "x";
    PathBar& bar = window.Path();

    Select(window, deep);
    const std::vector<BreadcrumbSegment> expected = BreadcrumbSegments(PathText(deep));
    ASSERT_EQ(bar.SegmentButtons().size(), expected.size());
    // The last three levels: each button shows its folder and keeps the path up to it.
    const size_t n = expected.size();
    const std::vector<std::string> captions = Captions(bar);
    EXPECT_EQ(std::vector<std::string>(captions.end() - 3, captions.end()),
              (std::vector<std::string>{"甲/", "乙/", "丙"}));
    EXPECT_EQ(PathBar::SegmentPath(bar.SegmentButtons()[n - 3]), PathText(session.dir / "甲") + Text("/"));
    EXPECT_EQ(PathBar::SegmentPath(bar.SegmentButtons()[n - 2]),
              PathText(session.dir / "甲" / "乙") + Text("/"));
    EXPECT_EQ(PathBar::SegmentPath(bar.SegmentButtons()[n - 1]), PathText(deep));
    EXPECT_EQ(PathBar::SegmentPath(bar.SegmentButtons()[0]), Text("/"));

    // A shorter path removes the extra buttons and keeps the leading ones.
    const QPointer<QToolButton> first = bar.SegmentButtons()[0];
    const QPointer<QToolButton> last = bar.SegmentButtons()[n - 1];
    Select(window, session.dir / "甲");
    EXPECT_EQ(bar.SegmentButtons().size(), n - 2);
    EXPECT_EQ(bar.SegmentButtons()[0], first.data());
    EXPECT_TRUE(last.isNull()) << "the button of 丙 is gone";
    EXPECT_EQ(Captions(bar).back(), "甲");

    // Clicking a segment goes to its folder and reads it.
    Select(window, deep);
    QTest::mouseClick(bar.SegmentButtons()[n - 3], Qt::LeftButton);
    EXPECT_EQ(window.DirectoryTree()->Model().SelectedPath(), PathText(session.dir / "甲"));
    EXPECT_TRUE(Lists(window, "在甲.txt"));
    EXPECT_EQ(bar.SegmentButtons().size(), n - 2);

    // The free space behind the segments opens the path box on the selected path.
    auto* box = Child<QLineEdit>(window, "编辑框路径");
    EXPECT_FALSE(box->isVisibleTo(&window));
    QTest::mouseClick(Child<QToolButton>(window, "超级按钮1"), Qt::LeftButton);
    EXPECT_TRUE(box->isVisibleTo(&window));
    EXPECT_EQ(box->text(), QString::fromStdString((session.dir / "甲").string()));
}

TEST(PathBar, BackAndForwardRevisitTheLoadedFoldersInOrder)
{
    MainWindowSession session(false);
    listtest::RecordingHost host;
    MainWindow& window = *session.window;
    auto* back = Child<QToolButton>(window, "图形按钮后退");
    auto* forward = Child<QToolButton>(window, "图形按钮前进");

    QTest::mouseClick(back, Qt::LeftButton);
    ASSERT_FALSE(host.Statuses().empty());
    EXPECT_EQ(host.Statuses().back(), "后是深渊...");

    const char* names[] = {"一", "二", "三"};
    for (const char* name : names) {
        fs::create_directories(session.dir / name);
        std::ofstream(session.dir / name / (std::string(name) + ".txt")) << "x";
    }
    for (const char* name : names) {
        Jump(window, session.dir / name);
        ASSERT_TRUE(Lists(window, std::string(name) + ".txt")) << name;
    }
    const auto at = [&](const char* name) {
        return Lists(window, std::string(name) + ".txt") &&
               window.DirectoryTree()->Model().SelectedPath() == PathText(session.dir / name);
    };
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_TRUE(at("二"));
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_TRUE(at("一"));
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(host.Statuses().back(), "后是深渊...");
    EXPECT_TRUE(at("一"));
    QTest::mouseClick(forward, Qt::LeftButton);
    EXPECT_TRUE(at("二"));
    QTest::mouseClick(forward, Qt::LeftButton);
    EXPECT_TRUE(at("三"));
    QTest::mouseClick(forward, Qt::LeftButton);
    EXPECT_EQ(host.Statuses().back(), "前是悬崖...");

    // The tips name where the buttons go.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(back, &enter);
    EXPECT_EQ(back->toolTip().toStdString(), "后退到..." + (session.dir / "二").string());
    QApplication::sendEvent(forward, &enter);
    EXPECT_EQ(forward->toolTip().toStdString(), "前是悬崖...");

    // Up goes to the parent node and reads it.
    QTest::mouseClick(Child<QToolButton>(window, "图形按钮上级"), Qt::LeftButton);
    EXPECT_EQ(window.DirectoryTree()->Model().SelectedPath(), PathText(session.dir.path()));
    EXPECT_TRUE(Lists(window, "一"));
}

TEST(PathBar, FolderRowsAreReadFromTheListAndDotDotGoesUp)
{
    MainWindowSession session(false);
    listtest::RecordingHost host;
    MainWindow& window = *session.window;
    const fs::path top = session.dir / "上层";
    fs::create_directories(top / "子夹");
    std::ofstream(top / "子夹" / "深处.txt") << "x";
    std::ofstream(top / "同层.txt") << "x";
    Jump(window, top);
    ASSERT_TRUE(Lists(window, "同层.txt"));
    FileListModel& model = window.ListModel();
    ASSERT_EQ(model.CellText(0, kColumnName), Text(".."));

    // A folder row and a file row selected: only the folder is read.
    QItemSelectionModel* selection = window.FileList()->selectionModel();
    selection->clearSelection();
    for (int row = 0; row < model.RowCount(); ++row) {
        const std::string name = model.CellText(row, kColumnName).ToUtf8();
        if (name == "子夹" || name == "同层.txt")
            selection->select(model.index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    window.ListCommandControl().ReadSelectedFolders();
    ASSERT_TRUE(Lists(window, "深处.txt"));
    EXPECT_FALSE(ListsNow(window, "同层.txt"));

    // "..": back to the folder above.
    window.ListCommandControl().GoUpOneLevel();
    EXPECT_TRUE(Lists(window, "同层.txt"));
    // Without a ".." row first, nothing is read.
    model.RemoveFileRow(0);
    const int rows = model.RowCount();
    window.ListCommandControl().GoUpOneLevel();
    EXPECT_FALSE(window.Loader().IsLoading());
    EXPECT_EQ(model.RowCount(), rows);
}
