// The directory tree window docked in the main window: the start folder, the path box that
// follows the tree, typed paths, 选择即读入 and 读目录树, and the folder remembered for the next start.

#include "MainWindowSession.h"
#include "support/widgets/ChooseFunctionItem.h"

#include "browser/list/FileListModel.h"
#include "browser/list/ListLoader.h"
#include "browser/ui/tree/DirectoryTreeWindow.h"
#include "panels/ui/FunctionPanel.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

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
    return WaitUntil(
        [&] { return !window.Loader().IsLoading() && ListedNames(window.ListModel()).count(name); });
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

// Replaces the box's text by typing, as the user does.
void TypeInto(QLineEdit* box, const QString& text)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    TypeText(box, text);
}

void TypePathAndEnter(MainWindow& window, const QString& path)
{
    auto* box = Child<QLineEdit>(window, "编辑框路径");
    TypeInto(box, path);
    QTest::keyClick(box, Qt::Key_Return);
}

// The first showing with 桌面上.txt on the desktop: the window active and the desktop read.
bool ShowOnTheDesktop(MainWindowSession& session)
{
    Touch(session.dir / "home/Desktop/桌面上.txt");
    return ShowActive(*session.window) && Listed(*session.window, "桌面上.txt");
}

QToolButton* ReadButton(MainWindow& window)
{
    return qobject_cast<QToolButton*>(
        Child<QToolBar>(window, "工具条")->widgetForAction(window.Action("按钮读入")));
}

// The main part of a button with an arrow, and its arrow.
QPoint MainPart(QToolButton* button)
{
    return QPoint(4, button->height() / 2);
}
QPoint ArrowPart(QToolButton* button)
{
    return QPoint(button->width() - 3, button->height() / 2);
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

// Keys and the Ctrl key as the user presses them: Enter in the path box (with "~" for the home
// folder), Ctrl on 读入 to append, F5 for 读目录树, Enter in the filter box.
TEST(TreePane, KeysAndCtrlChooseHowTheTickedFoldersAreRead)
{
    MainWindowSession session;
    const fs::path desktop = session.dir / "home/Desktop";
    const fs::path docs = session.dir / "home/文档/二月";
    Touch(docs / "报告.txt");
    MainWindow& window = *session.window;
    ASSERT_TRUE(ShowOnTheDesktop(session));

    TypePathAndEnter(window, QStringLiteral("~/文档/二月"));
    ASSERT_TRUE(Listed(window, "报告.txt"));
    EXPECT_EQ(PathBox(window), QString::fromStdString(docs.string()));
    EXPECT_FALSE(ListedNames(window.ListModel()).count("桌面上.txt"));

    // Without 选择即读入 the jump only ticks the desktop; 读入 with Ctrl held appends its files.
    window.Action("选择即读入")->trigger();
    TypePathAndEnter(window, QString::fromStdString(desktop.string()));
    EXPECT_FALSE(window.Loader().IsLoading());
    QTest::mouseClick(ReadButton(window), Qt::LeftButton, Qt::ControlModifier, MainPart(ReadButton(window)));
    ASSERT_TRUE(Listed(window, "桌面上.txt"));
    EXPECT_TRUE(ListedNames(window.ListModel()).count("报告.txt")) << "Ctrl appends";

    // F5 reads the ticked folders; without Ctrl the list holds only them.
    QTest::keyClick(&window, Qt::Key_F5);
    ASSERT_TRUE(WaitUntil(
        [&] { return !window.Loader().IsLoading() && !ListedNames(window.ListModel()).count("报告.txt"); }));
    EXPECT_TRUE(ListedNames(window.ListModel()).count("桌面上.txt"));

    // Enter in the filter box reads the ticked folders through the filter typed there.
    Touch(desktop / "另一个.txt");
    QTest::keyClick(Child<QComboBox>(window, "组合框过滤"), Qt::Key_Down);  // 通常: plain text
    QLineEdit* filter = Child<QComboBox>(window, "编辑框过滤")->lineEdit();
    ASSERT_TRUE(filter->isEnabled());
    TypeInto(filter, QStringLiteral("另一"));
    QTest::keyClick(filter, Qt::Key_Return);
    ASSERT_TRUE(Listed(window, "另一个.txt"));
    EXPECT_FALSE(ListedNames(window.ListModel()).count("桌面上.txt"));
}

// 读入's arrow opens the load settings; 遍历子目录 ticked there makes 读入 read the sub-folders.
TEST(TreePane, ReadButtonArrowTurnsOnSubFolders)
{
    MainWindowSession session;
    const fs::path docs = session.dir / "home/文档";
    Touch(docs / "说明.txt");
    Touch(docs / "二月/报告.txt");
    MainWindow& window = *session.window;
    ASSERT_TRUE(ShowActive(window));
    ASSERT_TRUE(WaitUntil([&] { return window.FirstActivationDone() && !window.Loader().IsLoading(); }));
    window.Action("选择即读入")->trigger();
    TypePathAndEnter(window, QString::fromStdString(docs.string()));

    QToolButton* read = ReadButton(window);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->popupMode(), QToolButton::MenuButtonPopup);
    QTest::mouseClick(read, Qt::LeftButton, Qt::NoModifier, MainPart(read));
    ASSERT_TRUE(Listed(window, "说明.txt"));
    EXPECT_FALSE(ListedNames(window.ListModel()).count("报告.txt"));

    bool ticked = false;
    WhenPopupOpens([&](QWidget* popup) {
        auto* menu = qobject_cast<QMenu*>(popup);
        ASSERT_NE(menu, nullptr);
        QAction* recurse = window.Action("遍历子目录");
        ASSERT_TRUE(menu->actions().contains(recurse));
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(recurse).center());
        ticked = true;
    });
    QTest::mouseClick(read, Qt::LeftButton, Qt::NoModifier, ArrowPart(read));
    ASSERT_TRUE(WaitUntil([&] { return ticked && !QApplication::activePopupWidget(); }));
    EXPECT_TRUE(window.Action("遍历子目录")->isChecked());
    EXPECT_FALSE(window.Loader().IsLoading()) << "the arrow only opens the menu";

    QTest::mouseClick(read, Qt::LeftButton, Qt::NoModifier, MainPart(read));
    ASSERT_TRUE(Listed(window, "报告.txt"));
    EXPECT_TRUE(ListedNames(window.ListModel()).count("说明.txt"));
}

// The path box also goes when the focus leaves it after an edit; with the tree pane closed it
// goes nowhere. A deep node keeps its whole caption and the tree scrolls sideways.
TEST(TreePane, ThePathBoxGoesWhenLeftAndNotWithTheTreePaneClosed)
{
    MainWindowSession session;
    const fs::path desktop = session.dir / "home/Desktop";
    const fs::path deep = session.dir / "home/一个名字相当长的文件夹/第二层也是名字相当长的文件夹/第三层";
    Touch(deep / "深处.txt");
    MainWindow& window = *session.window;
    ASSERT_TRUE(ShowOnTheDesktop(session));

    // The free space of the path bar opens the path box.
    QTest::mouseClick(Child<QToolButton>(window, "超级按钮1"), Qt::LeftButton);
    TypeInto(Child<QLineEdit>(window, "编辑框路径"), QString::fromStdString(deep.string()));
    QTest::mouseClick(window.FileList()->viewport(), Qt::LeftButton);
    ASSERT_TRUE(Listed(window, "深处.txt"));
    EXPECT_EQ(PathBox(window), QString::fromStdString(deep.string()));

    QTreeWidget* tree = window.DirectoryTree()->TreeControl();
    QTreeWidgetItem* node = tree->currentItem();
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return tree->horizontalScrollBar()->maximum() > 0; }))
        << "the tree scrolls sideways";
    EXPECT_GE(tree->visualItemRect(node).width(), tree->fontMetrics().horizontalAdvance(node->text(0)))
        << "the deep caption is shown whole";

    // The pane closed by its expander: Enter in the path box changes nothing.
    QTest::mouseClick(Child<QToolButton>(window, "伸缩钮左"), Qt::LeftButton);
    ASSERT_FALSE(window.TreePane()->isVisible());
    TypePathAndEnter(window, QString::fromStdString(desktop.string()));
    EXPECT_FALSE(window.Loader().IsLoading());
    EXPECT_EQ(window.DirectoryTree()->Model().SelectedPath().ToFsName(), deep.string());
    EXPECT_FALSE(ListedNames(window.ListModel()).count("桌面上.txt"));
}

// A typo in the path box leaves the tree and the list as they were and says that the folder does
// not exist; Enter on the path already shown reads it again, also after an undo left only the
// undone rows in the list.
TEST(TreePane, AMistypedPathChangesNothingAndEnterReadsTheShownPathAgain)
{
    MainWindowSession session;
    const fs::path docs = session.dir / "home/文档/UTF8";
    for (const char* name : {"一.txt", "二.txt", "三.txt"})
        Touch(docs / name);
    MainWindow& window = *session.window;
    ASSERT_TRUE(ShowOnTheDesktop(session));
    TypePathAndEnter(window, QStringLiteral("~/文档/UTF8"));
    ASSERT_TRUE(Listed(window, "三.txt"));
    const std::set<std::string> all = ListedNames(window.ListModel());

    TypePathAndEnter(window, QStringLiteral("~/素/档/UTF8"));
    EXPECT_FALSE(window.Loader().IsLoading());
    EXPECT_EQ(ListedNames(window.ListModel()), all) << "the list stays";
    EXPECT_EQ(window.DirectoryTree()->Model().SelectedPath().ToFsName(), docs.string());
    ASSERT_FALSE(session.host->statuses.empty());
    EXPECT_EQ(session.host->statuses.back().ToUtf8(),
              "文件夹不存在：" + (session.dir / "home/素/档/UTF8").string());
    EXPECT_EQ(PathBox(window), QStringLiteral("~/素/档/UTF8")) << "the typed text stays to be corrected";

    // 插入 on one row, executed and undone: the list holds the undone row only.
    ChooseTreeItem(window, 5);  // 插入
    QWidget* panel = window.Panel()->CurrentPanel();
    ASSERT_NE(panel, nullptr);
    panel->findChild<QLineEdit*>(QStringLiteral("编辑框字符串"))->setText(QStringLiteral("新"));
    auto* list = Child<QAbstractItemView>(window, "列表框");
    list->selectionModel()->clearSelection();
    for (int row = 0; row < window.ListModel().RowCount(); ++row)
        if (window.ListModel().CellText(row, kColumnName) == "二.txt"_t)
            list->selectionModel()->select(list->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    ClickToolbarAndWait(window, "动作执行");
    ASSERT_TRUE(fs::exists(docs / "新二.txt"));
    ClickToolbarAndWait(window, "动作撤销");
    ASSERT_TRUE(fs::exists(docs / "二.txt"));
    ASSERT_EQ(ListedNames(window.ListModel()), std::set<std::string>{"二.txt"});

    TypePathAndEnter(window, QString::fromStdString(docs.string()));
    ASSERT_TRUE(WaitUntil([&] {
        return !window.Loader().IsLoading() && ListedNames(window.ListModel()).size() >= all.size();
    }));
    EXPECT_EQ(ListedNames(window.ListModel()), all) << "the folder is read again";
}
