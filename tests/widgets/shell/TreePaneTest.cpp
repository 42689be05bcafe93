// The directory tree window docked in the main window: the start folder, the path box that
// follows the tree, typed paths, 选择即读入 and 读目录树, and the folder remembered for the next start.

#include "MainWindowSession.h"

#include "browser/list/FileListModel.h"
#include "browser/list/ListLoader.h"
#include "browser/ui/tree/DirectoryTreeWindow.h"

#include <QAction>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace {

namespace fs = std::filesystem;

std::set<std::string> ListedNames(const FileListModel& model)
{
    std::set<std::string> names;
    for (int row = 0; row < model.RowCount(); ++row)
        names.insert(model.CellText(row, kColumnName).ToUtf8());
    return names;
}

void Touch(const fs::path& path)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "x";
}

bool Listed(MainWindow& window, const std::string& name)
{
    return WaitUntil([&] { return !window.Loader().IsLoading() && ListedNames(window.ListModel()).count(name); });
}

void TypePath(MainWindow& window, const fs::path& path)
{
    auto* box = Child<QLineEdit>(window, "编辑框路径");
    box->setText(QString::fromStdString(path.string()));
    emit box->returnPressed();
}

QString PathBox(MainWindow& window)
{
    return Child<QLineEdit>(window, "编辑框路径")->text();
}

}  // namespace

TEST(TreePane, TheTreeChoosesWhatTheListReads)
{
    MainWindowSession session;
    const fs::path desktop = session.dir / "home/Desktop";
    const fs::path docs = session.dir / "home/文档/二月";
    Touch(desktop / "桌面上.txt");
    Touch(docs / "报告.txt");
    MainWindow& window = *session.window;
    ASSERT_NE(window.DirectoryTree(), nullptr);
    EXPECT_EQ(window.TreePane(), window.DirectoryTree()) << "the tree window is the left pane";
    EXPECT_EQ(window.DirectoryTree()->parentWidget(), Child<QWidget>(window, "客户区"));

    // A first start without paths: the desktop folder is chosen, ticked and read.
    window.show();
    ASSERT_TRUE(Listed(window, "桌面上.txt"));
    EXPECT_EQ(PathBox(window), QString::fromStdString(desktop.string()));

    // A typed path (with a trailing separator) is found in the tree and read.
    TypePath(window, docs.string() + "/");
    ASSERT_TRUE(Listed(window, "报告.txt"));
    EXPECT_EQ(PathBox(window), QString::fromStdString(docs.string())) << "the tree's path goes back";
    EXPECT_FALSE(ListedNames(window.ListModel()).count("桌面上.txt"));

    // Without 选择即读入 a jump only ticks; 读目录树 then reads the ticked folder.
    window.Action("选择即读入")->trigger();
    ASSERT_FALSE(window.Action("选择即读入")->isChecked());
    TypePath(window, desktop);
    EXPECT_EQ(PathBox(window), QString::fromStdString(desktop.string()));
    EXPECT_FALSE(window.Loader().IsLoading());
    EXPECT_TRUE(ListedNames(window.ListModel()).count("报告.txt")) << "nothing was read";
    window.Action("读目录树")->trigger();
    ASSERT_TRUE(Listed(window, "桌面上.txt"));

    // The toolbar's 读入 reads the ticked folders too.
    TypePath(window, docs);
    window.Action("按钮读入")->trigger();
    ASSERT_TRUE(Listed(window, "报告.txt"));

    // The next start goes back to the folder chosen last and reads it instead of the desktop.
    session.Restart();
    MainWindow& again = *session.window;
    EXPECT_EQ(PathBox(again), QString::fromStdString(docs.string()));
    again.show();
    ASSERT_TRUE(Listed(again, "报告.txt"));
    EXPECT_FALSE(ListedNames(again.ListModel()).count("桌面上.txt"));
}
