// The list commands that work with the directory tree and inside files, through the window: new
// files and folders in the tree's current folder, the search by names in the ticked folders, the
// title edit of a web page and the tips that the list shows over a row.

#include "MainWindowSession.h"

#include "browser/list/FileListModel.h"
#include "browser/list/ListLoader.h"
#include "browser/ui/list/FileListMenus.h"
#include "browser/ui/list/PathListCommands.h"
#include "core/TaskRunState.h"
#include "platform/ShellLinkWriter.h"
#include "support/SourceTree.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

class ListItemsRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ShowActive(window()));
        ASSERT_TRUE(WaitUntil([&] {
            return !window().Loader().IsLoading() && gTaskRunState.taskIdle && !session.host->asked.empty();
        }));
        // The start folder's load and the tree's own work settle before the list is used.
        WaitUntil([] { return false; }, 500);
        ASSERT_TRUE(WaitUntil([&] { return !window().Loader().IsLoading() && gTaskRunState.taskIdle; }));
        session.host->asked.clear();
    }
    MainWindow& window() { return *session.window; }
    FileListModel& model() { return window().ListModel(); }
    QTableView* view() { return window().FileList(); }

    // Goes to the folder through the path box: its node is selected and ticked, and it is listed.
    void GoTo(const fs::path& folder)
    {
        auto* pathBox = Child<QLineEdit>(window(), "编辑框路径");
        pathBox->setFocus();
        pathBox->setText(QString::fromStdString(folder.string()));
        QTest::keyClick(pathBox, Qt::Key_Return);
        ASSERT_TRUE(WaitUntil([&] {
            return !window().Loader().IsLoading() && gTaskRunState.taskIdle && model().RowCount() > 0 &&
                   model().RowFsFolder(model().RowCount() - 1) == folder.string();
        })) << folder;
    }
    int RowOf(const std::string& name)
    {
        for (int row = 0; row < model().RowCount(); ++row)
            if (model().CellText(row, kColumnName).ToUtf8() == name)
                return row;
        return -1;
    }
    QPoint RowCenter(int row) { return view()->visualRect(model().index(row, kColumnName)).center(); }
    void RightClickBeside()
    {
        const QPoint at(5, view()->viewport()->height() - 3);
        ASSERT_FALSE(view()->indexAt(at).isValid());
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, view()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view()->viewport(), &event);
    }
    void ClickPopupItem(QMenu* menu, const char* name)
    {
        ASSERT_TRUE(menu->isVisible());
        auto* action = menu->findChild<QAction*>(QString::fromUtf8(name));
        ASSERT_NE(action, nullptr) << name;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    }

    MainWindowSession session;
};

TEST_F(ListItemsRoad, NewFileAndFolderTakeTheFirstFreeNumberAndOpenTheNameForEditing)
{
    const fs::path folder = session.dir / "new";
    fs::create_directories(folder);
    WriteFileBytes(folder / "新文件_1.txt", "one");
    WriteFileBytes(folder / "新文件_2.txt", "two");
    ASSERT_NO_FATAL_FAILURE(GoTo(folder));

    RightClickBeside();
    ClickPopupItem(window().ListMenus().UnselectedMenu(), "未选定_新建文件");
    ASSERT_TRUE(fs::exists(folder / "新文件_3.txt"));
    EXPECT_EQ(fs::file_size(folder / "新文件_3.txt"), 0u);
    EXPECT_EQ(ReadFileBytes(folder / "新文件_1.txt"), "one");
    // The new row's name is open for editing: typing names the file.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text().toStdString(), "新文件_3.txt");
    editor->selectAll();
    TypeText(editor, QStringLiteral("notes.txt"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(fs::exists(folder / "notes.txt"));
    EXPECT_FALSE(fs::exists(folder / "新文件_3.txt"));
    EXPECT_GE(RowOf("notes.txt"), 0);

    QTest::keyClick(view(), Qt::Key_J, Qt::ControlModifier);
    EXPECT_TRUE(fs::is_directory(folder / "新文件夹_1"));
    auto* folderEditor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(folderEditor, nullptr);
    QTest::keyClick(folderEditor, Qt::Key_Escape);  // cancelled: the folder keeps its name
    EXPECT_TRUE(fs::is_directory(folder / "新文件夹_1"));
    EXPECT_GE(RowOf("新文件夹_1"), 0);
}

TEST_F(ListItemsRoad, NameSearchListsTheMatchesAndReportsTheNamesNotFound)
{
    const fs::path folder = session.dir / "search";
    fs::create_directories(folder / "empty");
    fs::create_directories(folder / "deep");
    WriteFileBytes(folder / "abc.txt", "");
    WriteFileBytes(folder / "deep" / "xabcx.doc", "");
    WriteFileBytes(folder / "other.txt", "");
    ASSERT_NO_FATAL_FAILURE(GoTo(folder));

    session.host->answers.push_back(kButtonNo);  // no file for the names not found
    window().PathLists().SearchFoldersForNames({Text("abc"), Text("xyz")});

    std::vector<std::string> found;
    for (int row = 0; row < model().RowCount(); ++row)
        found.push_back(model().RowFsPath(row));
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{(folder / "abc.txt").string(),
                                               (folder / "deep/xabcx.doc").string()}));
    ASSERT_EQ(session.host->asked.size(), 1u);
    EXPECT_EQ(session.host->asked[0].text.ToUtf8(), "xyz\r\n\r\n\r\n是否需要写出到 Txt 文件");
    EXPECT_EQ(session.host->asked[0].buttons, kButtonsYesNo);
    EXPECT_TRUE(gTaskRunState.taskIdle);

    // The range "" + name + ".*" finds abc.txt alone.
    window().PathLists().Range() = {Text(""), Text(".*")};
    session.host->answers.push_back(kButtonNo);
    window().PathLists().SearchFoldersForNames({Text("abc")});
    ASSERT_EQ(model().RowCount(), 1);
    EXPECT_EQ(model().RowFsPath(0), (folder / "abc.txt").string());
}

TEST_F(ListItemsRoad, PageTitleEditReplacesTheTitleAndKeepsTheRestOfThePage)
{
    const fs::path folder = session.dir / "page";
    fs::create_directories(folder);
    const std::string bom = "\xEF\xBB\xBF";
    WriteFileBytes(folder / "p.html", bom + "<html><head><TITLE>Home</TITLE></head><body>x</body></html>");
    ASSERT_NO_FATAL_FAILURE(GoTo(folder));
    const int row = RowOf("p.html");
    ASSERT_GE(row, 0);
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, RowCenter(row));

    std::string shownTitle;
    WhenModalOpens([&](QWidget* dialog) {
        auto* body = dialog->findChild<QPlainTextEdit*>(QStringLiteral("编辑框正文"));
        shownTitle = body->toPlainText().toStdString();
        body->setPlainText(QStringLiteral("首页"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("按钮确定")), Qt::LeftButton);
    });
    const QPoint at = RowCenter(row);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, view()->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view()->viewport(), &event);
    QMenu* top = window().ListMenus().SelectedMenu();
    QMenu* more = top->findChild<QMenu*>(QStringLiteral("更多功能"));
    ASSERT_NE(more, nullptr);
    QTest::mouseClick(top, Qt::LeftButton, {}, top->actionGeometry(more->menuAction()).center());
    ASSERT_TRUE(WaitUntil([&] { return more->isVisible(); }));
    ClickPopupItem(more, "更多功能_修改网页标题");

    EXPECT_EQ(shownTitle, "Home");
    EXPECT_EQ(ReadFileBytes(folder / "p.html"),
              bom + "<html><head><TITLE>首页</TITLE></head><body>x</body></html>");
}

}  // namespace
