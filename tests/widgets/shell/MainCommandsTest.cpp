// The main window's commands: every toolbar button and menu item of the window's own, by the
// control the user uses, with what it does or the window it opens.

#include "MainWindowSession.h"

#include "browser/list/FileListModel.h"
#include "browser/list/ListLoader.h"
#include "browser/ui/tree/DirectoryTreeWindow.h"
#include "browser/ui/tree/SiteEditorWindow.h"
#include "core/RunState.h"
#include "platform/ShellOpen.h"
#include "shell/ui/controllers/ListCommandsController.h"
#include "shell/ui/controllers/MenuController.h"
#include "support/widgets/ListTestKit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>

#include <cstdlib>
#include <cstring>

namespace {

QToolButton* ToolbarButton(MainWindow& window, const char* action)
{
    return qobject_cast<QToolButton*>(
        Child<QToolBar>(window, "工具条")->widgetForAction(window.Action(action)));
}

// The visible top-level window of the class, or nullptr.
QWidget* OpenWindowOf(const char* className)
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && std::strcmp(widget->metaObject()->className(), className) == 0)
            return widget;
    return nullptr;
}

}  // namespace

TEST(MainCommands, EachOpenerShowsItsWindowNotModal)
{
    MainWindowSession session;
    MainWindow& window = *session.window;
    struct Row {
        const char* control;  // a toolbar action (clicked) or a menu item (triggered)
        bool toolbar;
        const char* windowClass;
    };
    const Row rows[] = {
        {"按钮关于", true, "AboutWindow"},
        {"关于", false, "AboutWindow"},
        {"正则调试器", false, "RegexAssistantWindow"},
        {"字符串转换器", false, "StringConverterWindow"},
        {"下载地址提取器", false, "LinkExtractorWindow"},
        {"列表替换合并器", false, "ListMergerWindow"},
        {"序列文本生成器", false, "SequenceGeneratorWindow"},
        {"文件地址拆分器", false, "PathSplitterWindow"},
    };
    for (const Row& row : rows) {
        if (row.toolbar)
            QTest::mouseClick(ToolbarButton(window, row.control), Qt::LeftButton);
        else
            window.Action(row.control)->trigger();
        QPointer<QWidget> opened = OpenWindowOf(row.windowClass);
        ASSERT_NE(opened, nullptr) << row.control;
        EXPECT_FALSE(opened->isModal()) << row.control;
        // Owned by the main window: kept above it, and gone with it.
        EXPECT_EQ(opened->parentWidget(), &window) << row.control;
        opened->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(opened.isNull()) << row.control << " is destroyed when closed";
    }
}

TEST(MainCommands, APressOnTheAboutWindowsPictureClosesIt)
{
    MainWindowSession session;
    session.window->Action("关于")->trigger();
    QPointer<QWidget> about = OpenWindowOf("AboutWindow");
    ASSERT_NE(about, nullptr);
    auto* picture = about->findChild<QLabel*>(QStringLiteral("图片框1"));
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->pixmap().isNull());
    QTest::mousePress(picture, Qt::LeftButton);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(about.isNull());
}

TEST(MainCommands, MenuNotesAndTheHelpQuestion)
{
    MainWindowSession session;
    MainWindow& window = *session.window;
    window.Action("什么意思")->trigger();
    window.Action("显示说明")->trigger();
    ASSERT_EQ(session.host->asked.size(), 2u);
    EXPECT_TRUE(
        session.host->asked[0].text.ToUtf8().starts_with("在右击文件时，会出现对应的用于查看内容的菜单项目"));
    EXPECT_TRUE(session.host->asked[1].text.ToUtf8().starts_with("没有勾选的列将不显示和不读数据"));

    std::vector<std::string> opened;
    platform::DesktopLaunchers launchers;
    launchers.startProgram = [&](const platform::ProgramStart& start) {
        opened.push_back(start.arguments.empty() ? start.program : start.arguments.back());
        return true;
    };
    const platform::DesktopLaunchers saved = platform::SetDesktopLaunchers(launchers);
    // Without a contact page 求助 offers the help pages that ship: No opens nothing, Yes opens the
    // regular-expression primer, written beside the ini file.
    session.host->answers = {kButtonNo, kButtonYes};
    QTest::mouseClick(ToolbarButton(window, "按钮求助"), Qt::LeftButton);
    EXPECT_TRUE(opened.empty());
    QTest::mouseClick(ToolbarButton(window, "按钮求助"), Qt::LeftButton);
    ASSERT_EQ(session.host->asked.size(), 4u);
    EXPECT_EQ(session.host->asked[2].text, MenuController::HelpOfferText());
    EXPECT_EQ(session.host->asked[2].buttons & kButtonsYesNo, kButtonsYesNo);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], (session.dir / "正则表达式30分钟入门教程.htm").string());
    EXPECT_TRUE(std::filesystem::is_regular_file(opened[0]));
    EXPECT_EQ(session.host->asked[2].text.ToUtf8().find("QQ"), std::string::npos);
    // With a page set, Yes opens it.
    opened.clear();
    session.store->WriteValue("帮助"_t, "求助页面"_t, Text("https://example.org/contact"), true);
    session.host->answers = {kButtonYes};
    QTest::mouseClick(ToolbarButton(window, "按钮求助"), Qt::LeftButton);
    platform::SetDesktopLaunchers(saved);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/contact"});
}

TEST(MainCommands, ToolbarButtonsOfTheWindowAndTheStopButton)
{
    MainWindowSession session(false);
    listtest::RecordingHost host;
    MainWindow& window = *session.window;

    // 批处 switches the batch area off and on.
    const bool batchArea = window.Action("批量任务区")->isChecked();
    QTest::mouseClick(ToolbarButton(window, "按钮批处"), Qt::LeftButton);
    EXPECT_NE(window.Action("批量任务区")->isChecked(), batchArea);
    QTest::mouseClick(ToolbarButton(window, "按钮批处"), Qt::LeftButton);
    EXPECT_EQ(window.Action("批量任务区")->isChecked(), batchArea);

    // 读入's arrow pops up the load settings.
    QToolButton* read = ToolbarButton(window, "按钮读入");
    EXPECT_EQ(window.Action("按钮读入")->menu(), Child<QMenu>(window, "读入设置"));
    EXPECT_EQ(read->popupMode(), QToolButton::MenuButtonPopup);
    // The arrows of 打开, 选定, 剪贴 and 移除 run the list's commands.
    for (const char* action : {"按钮打开", "按钮选定", "按钮剪贴", "按钮移除"})
        EXPECT_EQ(ToolbarButton(window, action)->popupMode(), QToolButton::MenuButtonPopup) << action;

    // The stop button ends the running task after its item and says so.
    session.services->Run().taskRunning = true;
    session.services->Run().taskIdle = false;
    QTest::mouseClick(window.StopButton(), Qt::LeftButton);
    EXPECT_FALSE(session.services->Run().taskRunning);
    EXPECT_TRUE(session.services->Run().userStopped);
    EXPECT_EQ(host.Statuses().back(), "手动终止执行，请等待线程退出...");
    session.services->Run().userStopped = false;
    session.services->Run().taskIdle = true;

    // 退出 closes the main window (its settings are saved as it goes).
    window.show();
    bool destroying = false;
    QObject::connect(&window, &MainWindow::Destroying, [&] { destroying = true; });
    window.Action("退出")->trigger();
    EXPECT_TRUE(destroying);
    EXPECT_FALSE(window.isVisible());
}

// The new windows at the first-start size: every control inside its window. ZB_SCREENSHOT_DIR
// keeps a picture of each.
TEST(MainCommands, TheAboutWindowAndTheSiteEditorShowEveryControlWhole)
{
    MainWindowSession session;
    MainWindow& window = *session.window;
    window.resize(960, 640);
    window.show();
    window.DirectoryTree()->Model().ExpandTreeToPath(
        Text::FromFsName((session.dir / "home/Desktop").string()));
    const char* folder = std::getenv("ZB_SCREENSHOT_DIR");
    const auto check = [folder](QWidget* shown, const char* name) {
        ASSERT_NE(shown, nullptr) << name;
        QApplication::processEvents();
        for (QWidget* control : shown->findChildren<QWidget*>()) {
            if (!control->isVisibleTo(shown) || control->isWindow() || qobject_cast<QMenu*>(control))
                continue;
            const QRect at(control->mapTo(shown, QPoint(0, 0)), control->size());
            EXPECT_TRUE(shown->rect().contains(at)) << name << ": " << control->objectName().toStdString();
        }
        if (folder)
            shown->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/") +
                               QString::fromUtf8(name) + QStringLiteral(".png"));
    };
    // The path bar's segments lie inside the bar.
    QWidget* bar = Child<QWidget>(window, "图片框路径");
    for (const QToolButton* segment : bar->findChildren<QToolButton*>()) {
        if (segment->isVisibleTo(bar)) {
            EXPECT_TRUE(bar->rect().contains(segment->geometry())) << segment->text().toStdString();
        }
    }
    if (folder)
        window.grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/主窗口.png"));
    window.Action("关于")->trigger();
    QWidget* about = OpenWindowOf("AboutWindow");
    check(about, "关于");
    about->close();
    for (const int mode : {SiteEditorWindow::kNew, SiteEditorWindow::kManage}) {
        SiteEditorWindow* editor = OpenSiteEditorWindow(*window.DirectoryTree(), mode);
        check(editor, mode == SiteEditorWindow::kNew ? "新建站点" : "站点编辑器");
        editor->close();
    }
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The start of an in-place rename (F2, 重命名) remembers the selected rows; with several, the
// status line says they will be numbered.
TEST(MainCommands, ARenameOfSeveralRowsAnnouncesTheirNumbering)
{
    MainWindowSession session(false);
    listtest::RecordingHost host;
    MainWindow& window = *session.window;
    window.ListCommandControl().BeginRenameSelected();
    EXPECT_TRUE(window.ListCommandControl().InlineRenameItems().empty())
        << "nothing selected, nothing begins";
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        WriteFileBytes(session.dir / name, "x");
        window.ListModel().AddFileRow(Text::FromFsName((session.dir / name).string()));
    }
    window.FileList()->selectAll();
    window.ListCommandControl().BeginRenameSelected();
    EXPECT_EQ(window.ListCommandControl().InlineRenameItems().size(), 3u);
    ASSERT_FALSE(host.Statuses().empty());
    EXPECT_EQ(host.Statuses().back(), "任意修改其中一个名称，所有被选项目将按照编号改名");
}

// The toolbar's list buttons run the list's commands on the selected rows: 选定 inverts the
// selection, 剪贴 copies the full paths, 移除 takes the rows out of the list (files stay).
TEST(MainCommands, ListButtonsOfTheToolbarActOnTheSelectedRows)
{
    MainWindowSession session(false);
    MainWindow& window = *session.window;
    FileListModel& model = window.ListModel();
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        WriteFileBytes(session.dir / name, "x");
        model.AddFileRow(Text::FromFsName((session.dir / name).string()));
    }
    QTableView* view = window.FileList();
    view->selectRow(0);

    QTest::mouseClick(ToolbarButton(window, "按钮选定"), Qt::LeftButton);
    EXPECT_EQ(model.SelectedRows(), (std::vector<int>{1, 2}));

    QApplication::clipboard()->setText(QStringLiteral("<untouched>"));
    QTest::mouseClick(ToolbarButton(window, "按钮剪贴"), Qt::LeftButton);
    const std::string dir = session.dir.path().string();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), dir + "/b.txt\r\n" + dir + "/c.txt");

    QTest::mouseClick(ToolbarButton(window, "按钮移除"), Qt::LeftButton);
    ASSERT_EQ(model.RowCount(), 1);
    EXPECT_EQ(RowName(model, 0), Text("a.txt"));
    EXPECT_TRUE(std::filesystem::exists(session.dir / "b.txt"));
}
