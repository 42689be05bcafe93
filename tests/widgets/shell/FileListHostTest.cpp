// The file list as the main window hosts it: command-line paths, drops, the sort popup, and a
// list that stays as it is while a batch runs.

#include "MainWindowSession.h"

#include "batch/names/RenameColumnsRun.h"
#include "batch/run/RunBatch.h"
#include "browser/list/FileListModel.h"
#include "browser/list/ListLoader.h"
#include "core/RunState.h"
#include "panels/ui/FunctionPanel.h"
#include "shell/ui/controllers/ListViewController.h"
#include "support/SourceTree.h"
#include "support/widgets/ExecuteToolbarClicks.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

namespace {

Text PathText(const std::filesystem::path& path)
{
    return Text::FromFsName(path.string());
}

std::set<std::string> Names(const FileListModel& model)
{
    std::set<std::string> names;
    for (int row = 0; row < model.RowCount(); ++row)
        names.insert(model.CellText(row, kColumnName).ToUtf8());
    return names;
}

// A tree pane that records where the window asked it to go; the window owns the pane.
struct RecordingTree {
    std::vector<Text> expanded;
    DirectoryTreeSeam Seam()
    {
        return {new QWidget, [this](const Text& path) { expanded.push_back(path); }, [] {}};
    }
};

}  // namespace

TEST(FileListHost, CommandLinePathsBecomeRowsAndTheTreeGoesToTheFirst)
{
    RecordingTree tree;  // outlives the window, which may call it until it is gone
    MainWindowSession session;
    MainWindow& window = *session.window;
    window.DockDirectoryTree(tree.Seam());
    window.ListModel().AddFileRow(PathText(FixturePath("shell/folder-a/b.txt")));

    const auto a = FixturePath("shell/folder-a");
    const auto b = FixturePath("shell/folder-b");
    window.ListViewControl().AddPathsToList({PathText(a), PathText(b), PathText(session.dir / "missing")},
                                            true, true);

    EXPECT_EQ(Names(window.ListModel()), (std::set<std::string>{"folder-a", "folder-b"}))
        << "the list is cleared, a missing path is skipped";
    EXPECT_TRUE(window.ListModel().RowIsFolder(0));
    ASSERT_EQ(tree.expanded.size(), 1u);
    EXPECT_EQ(tree.expanded[0], PathText(a.parent_path()));
    EXPECT_TRUE(session.services->Run().taskIdle.load()) << "the run is given back";
    EXPECT_TRUE(session.host->asked.empty());
}

TEST(FileListHost, PathsAreRefusedWhileATaskRuns)
{
    MainWindowSession session;
    MainWindow& window = *session.window;
    window.ListModel().AddFileRow(PathText(FixturePath("shell/folder-a/b.txt")));
    ASSERT_TRUE(session.services->Run().TryClaimIdle());
    window.ListViewControl().AddPathsToList({PathText(FixturePath("shell/folder-b"))}, false, true);
    ASSERT_EQ(session.host->asked.size(), 1u);
    EXPECT_EQ(session.host->asked[0].text, "有任务在执行，请稍后。。"_t);
    EXPECT_EQ(Names(window.ListModel()), (std::set<std::string>{"b.txt"}));
}

// The paths are added on the UI thread, which processes window events between them: 预览
// clicked meanwhile is refused at once (it cannot wait for a loop that waits for it), and the stop
// button ends the loop.
TEST(FileListHost, PreviewWhilePathsAreAddedIsRefusedAndStopEndsTheAdding)
{
    MainWindowSession session;
    MainWindow& window = *session.window;
    window.show();
    ASSERT_TRUE(WaitUntil([&] { return window.FirstActivationDone() && !window.Loader().IsLoading(); }));
    ASSERT_NE(window.Panel(), nullptr);
    QWidget* previewButton = ToolbarButtonWidget(*window.Panel(), "动作预览");
    ASSERT_NE(previewButton, nullptr);

    // Many paths, so that the adding runs until the stop button ends it.
    const std::filesystem::path folder = FixturePath("shell/folder-a");
    std::vector<Text> paths(20000, PathText(folder / "b.txt"));
    paths.insert(paths.begin(), PathText(folder / "c.log"));
    bool clicked = false;
    QTimer::singleShot(0, &window, [&] {
        clicked = true;
        QTest::mouseClick(previewButton, Qt::LeftButton);
        QTest::mouseClick(window.StopButton(), Qt::LeftButton);
    });
    window.ListViewControl().AddPathsToList(paths, false, true);

    ASSERT_TRUE(clicked) << "the clicks came while the paths were added";
    const auto refusals = [&] {
        return std::count_if(session.host->asked.begin(), session.host->asked.end(),
                             [](const auto& question) { return question.text == BatchBusyMessage(); });
    };
    EXPECT_EQ(refusals(), 1);
    EXPECT_LT(window.ListModel().RowCount(), 20001) << "the stop button ended the adding";
    EXPECT_FALSE(window.StopButton()->isVisible());
    EXPECT_TRUE(session.services->Run().taskIdle.load()) << "the run is given back";
    EXPECT_FALSE(session.services->Run().UiThreadHoldsRun());

    // Afterwards 预览 runs.
    QTest::mouseClick(previewButton, Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return !window.ListModel().CellText(0, kColumnPreview).empty(); }));
    EXPECT_EQ(refusals(), 1);
}

TEST(FileListHost, ADropListsTheItemsThatPassTheFilter)
{
    RecordingTree tree;  // outlives the window, which may call it until it is gone
    MainWindowSession session;
    MainWindow& window = *session.window;
    window.DockDirectoryTree(tree.Seam());
    Child<QComboBox>(window, "组合框过滤")->setCurrentIndex(1);  // plain text search
    Child<QComboBox>(window, "编辑框过滤")->setEditText(QStringLiteral(".txt"));
    window.ListModel().AddFileRow(PathText(FixturePath("shell/folder-b/歌曲.mp3")));

    const auto folder = FixturePath("shell/folder-a");
    const std::filesystem::path dropped[] = {folder / "b.txt", folder / "c.log", folder / "一月.txt"};
    for (int i = 0; i < 3; ++i)
        window.ListViewControl().OnFilesDropped(3, i + 1, dropped[i].string(), PathText(dropped[i]));

    EXPECT_EQ(Names(window.ListModel()), (std::set<std::string>{"b.txt", "一月.txt"}));
    ASSERT_EQ(tree.expanded.size(), 1u);
    EXPECT_EQ(tree.expanded[0], PathText(folder));
    EXPECT_EQ(window.Loader().History().VisitedPaths().back(), PathText(folder));

    // A dropped folder is one row; its contents are not read.
    window.ListViewControl().OnFilesDropped(1, 1, folder.string(), PathText(folder));
    Child<QComboBox>(window, "组合框过滤")->setCurrentIndex(0);
    window.ListViewControl().OnFilesDropped(1, 1, folder.string(), PathText(folder));
    EXPECT_EQ(Names(window.ListModel()), (std::set<std::string>{"folder-a"}));
    EXPECT_TRUE(window.ListModel().RowIsFolder(0));
}

TEST(FileListHost, RowsDroppedDuringABatchDoNotChangeWhatItRenames)
{
    MainWindowSession session;
    MainWindow& window = *session.window;
    const std::filesystem::path folder = session.dir / "work";
    std::filesystem::copy(FixturePath("shell/folder-a"), folder);
    const std::filesystem::path other = session.dir / "other";
    std::filesystem::copy(FixturePath("shell/folder-b"), other);

    window.Loader().StartLoad({PathText(folder)}, false);
    ASSERT_TRUE(WaitUntil([&] { return !window.Loader().IsLoading(); }));
    const std::set<std::string> before = Names(window.ListModel());
    ASSERT_EQ(before.size(), 4u);  // "..", three files

    // The drop arrives while the run processes window events.
    int dropsDuringRun = 0;
    session.services->Executors().Set(ColumnId::Common, [&](BatchRun& run) {
        window.ListViewControl().OnFilesDropped(1, 1, (other / "歌曲.mp3").string(),
                                                PathText(other / "歌曲.mp3"));
        ++dropsDuringRun;
        return RunRenameColumns(run);
    });
    FunctionPanel& panel = *window.Panel();
    panel.CurrentPanel()
        ->findChild<QComboBox*>(QStringLiteral("组合框主名"))
        ->setCurrentIndex(1);  // template + number
    panel.CurrentPanel()
        ->findChild<QPlainTextEdit*>(QStringLiteral("编辑框新主名"))
        ->setPlainText(QStringLiteral("新"));
    ClickToolbarButton(panel, "动作执行");
    ASSERT_TRUE(WaitUntil([&] { return !session.services->Run().batchRunning; }));
    session.services->Executors().Set(ColumnId::Common, RunRenameColumns);

    EXPECT_GE(dropsDuringRun, 1);
    bool refused = false;
    for (const auto& question : session.host->asked)
        refused |= question.text == "有任务在执行，请稍后。。"_t;
    EXPECT_TRUE(refused);
    EXPECT_EQ(window.ListModel().RowCount(), 4) << "the dropped file did not join the list";
    EXPECT_TRUE(std::filesystem::exists(other / "歌曲.mp3")) << "the dropped file was not renamed";
    EXPECT_FALSE(std::filesystem::exists(folder / "b.txt")) << "the listed files were renamed";
}

TEST(FileListHost, HeaderRightClickOpensTheSortPopupForTheColumnUnderTheMouse)
{
    MainWindowSession session;
    MainWindow& window = *session.window;
    window.show();
    QApplication::setActiveWindow(&window);
    window.ListViewControl().AddPathsToList({PathText(FixturePath("shell/folder-a/b.txt"))}, false, true);
    QTableView* view = window.FileList();
    QHeaderView* header = view->horizontalHeader();
    // Every column shown and wide. The automatic preview's texts can arrive at any time and fit the
    // columns to what the display options show, so this is done again right before each click.
    auto showEveryColumn = [&] {
        for (int column = 0; column < 9; ++column) {
            view->setColumnHidden(column, false);
            if (view->columnWidth(column) != 150)
                view->setColumnWidth(column, 150);
        }
    };
    showEveryColumn();
    QApplication::processEvents();

    auto rightClick = [&](int column) {
        showEveryColumn();
        const QPoint at(header->sectionViewportPosition(column) + 20, header->height() / 2);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, header->mapToGlobal(at));
        QApplication::sendEvent(header->viewport(), &event);
    };
    rightClick(2);
    EXPECT_EQ(window.ListViewControl().SortHeaderColumn(), 2);
    EXPECT_TRUE(Child<QFrame>(window, "图片框排序")->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), Child<QLineEdit>(window, "编辑框增强数值"));

    // Scrolled to the right, the column under the mouse is still the one hit.
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
    QApplication::processEvents();
    rightClick(8);
    EXPECT_EQ(window.ListViewControl().SortHeaderColumn(), 8);
    const QRect popup = Child<QFrame>(window, "图片框排序")->geometry();
    EXPECT_LE(popup.right() + 1, Child<QWidget>(window, "客户区")->width()) << "kept inside the client area";

    // Leaving the number box for anything but the check list hides the popup.
    Child<QListWidget>(window, "选择列表框排序")->setFocus();
    EXPECT_TRUE(Child<QFrame>(window, "图片框排序")->isVisible());
    Child<QLineEdit>(window, "编辑框增强数值")->setFocus();
    view->setFocus();
    EXPECT_FALSE(Child<QFrame>(window, "图片框排序")->isVisible());
}
