// The file list's commands through the controls a user uses: the popup menu 选定 and its
// sub-menus clicked with the mouse, keys pressed in the list, and the in-place rename typed into
// the 名称 cell.

#include "MainWindowSession.h"

#include "browser/list/FileListModel.h"
#include "browser/list/ListLoader.h"
#include "browser/ui/list/FileListMenus.h"
#include "core/TaskRunState.h"
#include "core/ui/FileDialogs.h"
#include "platform/ShellLinkWriter.h"
#include "support/NoPermissionOverride.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <map>

namespace fs = std::filesystem;

namespace {

class ListCommandsRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ShowActive(window()));
        // The first showing lists the start folder and shows the first-start notice.
        ASSERT_TRUE(WaitUntil([&] {
            return !window().Loader().IsLoading() && gTaskRunState.taskIdle && !session.host->asked.empty();
        }));
        // The start folder's load and the tree's own work settle before the list is used.
        WaitUntil([] { return false; }, 500);
        ASSERT_TRUE(WaitUntil([&] { return !window().Loader().IsLoading() && gTaskRunState.taskIdle; }));
        session.host->asked.clear();
        QApplication::clipboard()->setText(QStringLiteral("<untouched>"));
    }
    MainWindow& window() { return *session.window; }
    FileListModel& model() { return window().ListModel(); }
    QTableView* view() { return window().FileList(); }

    // Files with their contents in a folder of the session, listed in this order.
    fs::path ListFiles(const std::string& folderName,
                       const std::vector<std::pair<std::string, std::string>>& files)
    {
        const fs::path folder = session.dir / folderName;
        fs::create_directories(folder);
        std::vector<Text> paths;
        for (const auto& [name, content] : files) {
            WriteFileBytes(folder / name, content);
            paths.push_back(Text::FromFsName((folder / name).string()));
        }
        window().AddPathsToList(paths, false, true);
        return folder;
    }
    int RowOf(const std::string& name)
    {
        for (int row = 0; row < model().RowCount(); ++row)
            if (model().CellText(row, kColumnName).ToUtf8() == name)
                return row;
        return -1;
    }
    QPoint RowCenter(int row) { return view()->visualRect(model().index(row, kColumnName)).center(); }
    // Clicks the rows with Ctrl held, as a user picks several rows.
    void SelectRows(const std::vector<std::string>& names)
    {
        view()->clearSelection();
        for (const std::string& name : names) {
            const int row = RowOf(name);
            ASSERT_GE(row, 0) << name;
            QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::ControlModifier, RowCenter(row));
        }
        ASSERT_EQ(model().SelectedRows().size(), names.size());
        // A click on a row may start the preview of the current row, which holds the run a moment.
        ASSERT_TRUE(WaitUntil([] { return gTaskRunState.taskIdle && !gTaskRunState.taskRunning; }));
    }
    // Right-clicks the row and clicks the item of the popup menu (sub-menu items by their
    // menu's name: "复制更多_名称").
    void ClickMenuItem(int row, const char* item)
    {
        const QPoint at = RowCenter(row);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, view()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view()->viewport(), &event);
        auto* action = window().findChild<QAction*>(QString::fromUtf8(item));
        ASSERT_NE(action, nullptr) << item;
        QMenu* top = window().ListMenus().SelectedMenu();
        ASSERT_TRUE(top->isVisible());
        for (QAction* entry : top->actions()) {
            QMenu* sub = entry->menu();
            if (!sub || !sub->actions().contains(action))
                continue;
            QTest::mouseClick(top, Qt::LeftButton, {}, top->actionGeometry(entry).center());
            ASSERT_TRUE(WaitUntil([&] { return sub->isVisible(); }));
            QTest::mouseClick(sub, Qt::LeftButton, {}, sub->actionGeometry(action).center());
            return;
        }
        QTest::mouseClick(top, Qt::LeftButton, {}, top->actionGeometry(action).center());
    }
    std::string Clipboard() { return QApplication::clipboard()->text().toStdString(); }

    MainWindowSession session;
};

std::vector<std::string> Listing(const fs::path& folder)
{
    std::vector<std::string> names;
    if (fs::exists(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Types into the open name editor, replacing its text, and confirms with Enter.
void TypeIntoNameEditor(QTableView* view, const QString& text)
{
    QLineEdit* editor = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        return editor && view->viewport()->isAncestorOf(editor);
    }));
    editor->selectAll();
    TypeText(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}

TEST_F(ListCommandsRoad, RenameOfSeveralRowsNumbersTheTypedNameAndKeepsEachExtension)
{
    const fs::path folder = ListFiles("n", {{"a.txt", "a"}, {"b.jpg", "b"}, {"c", "c"}});
    ASSERT_NO_FATAL_FAILURE(SelectRows({"a.txt", "b.jpg", "c"}));
    QTest::keyClick(view(), Qt::Key_F2);
    ASSERT_NO_FATAL_FAILURE(TypeIntoNameEditor(view(), QStringLiteral("photo.png")));

    EXPECT_EQ(Listing(folder), (std::vector<std::string>{"photo_1.txt", "photo_2.jpg", "photo_3"}));
    EXPECT_EQ(ReadFileBytes(folder / "photo_1.txt"), "a");
    EXPECT_EQ(ReadFileBytes(folder / "photo_2.jpg"), "b");
    EXPECT_EQ(ReadFileBytes(folder / "photo_3"), "c");
    for (const char* name : {"photo_1.txt", "photo_2.jpg", "photo_3"})
        EXPECT_GE(RowOf(name), 0) << name;
}

TEST_F(ListCommandsRoad, RenameOntoAnExistingNameMarksTheRowAndReplacesNothing)
{
    const fs::path folder = ListFiles("x", {{"x.txt", "X"}, {"y.txt", "Y"}});
    ASSERT_NO_FATAL_FAILURE(SelectRows({"x.txt"}));
    QTest::keyClick(view(), Qt::Key_F2);
    ASSERT_NO_FATAL_FAILURE(TypeIntoNameEditor(view(), QStringLiteral("y.txt")));

    EXPECT_EQ(ReadFileBytes(folder / "x.txt"), "X");
    EXPECT_EQ(ReadFileBytes(folder / "y.txt"), "Y");
    const int row = RowOf("x.txt");
    ASSERT_GE(row, 0);
    EXPECT_EQ(model().CellText(row, kColumnPreview).ToUtf8(), "×");
}

TEST_F(ListCommandsRoad, SendToHandsEachPathToTheProgramAsOneArgument)
{
    const fs::path folder = ListFiles("s", {{"a\"; touch pwned; \".txt", "A"}});
    const fs::path program = session.dir / "record.sh";
    const fs::path out = session.dir / "args.txt";
    WriteFileBytes(program, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + out.string() +
                                "\"\nprintf '%s\\n' \"$#\" >> \"" + out.string() + "\"\n");
    fs::permissions(program, fs::perms::owner_all);
    const OpenFilesChooser saved = SetOpenFilesChooser([&](QWidget*, const QString&, const QString&) {
        return QStringList{QString::fromStdString(program.string())};
    });
    ASSERT_NO_FATAL_FAILURE(SelectRows({"a\"; touch pwned; \".txt"}));
    ClickMenuItem(0, "更多功能_列表发送到");
    SetOpenFilesChooser(saved);

    ASSERT_TRUE(WaitUntil([&] { return ReadFileBytes(out).ends_with("1\n"); }));
    EXPECT_EQ(ReadFileBytes(out), (folder / "a\"; touch pwned; \".txt").string() + "\n1\n");
    EXPECT_FALSE(fs::exists(folder / "pwned"));
    EXPECT_FALSE(fs::exists(session.dir / "pwned"));
    EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
}

}  // namespace
