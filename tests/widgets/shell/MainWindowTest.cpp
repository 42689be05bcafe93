#include "MainWindowSession.h"

#include "browser/list/FileListModel.h"
#include "browser/list/ListLoader.h"
#include "browser/ui/tree/TreeViewDriver.h"
#include "core/RunState.h"
#include "shell/ui/controllers/BatchAreaController.h"
#include "shell/ui/controllers/LayoutController.h"
#include "support/SourceTree.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QStatusBar>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

TEST(MainWindow, LoadsItsFormWithCaptionAndStatusControls)
{
    MainWindowSession session;
    MainWindow& window = *session.window;
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Zelk·Brenvik(Orvanta) v1.8.5.0"));
    ASSERT_NE(window.FileList(), nullptr);
    EXPECT_EQ(window.FileList()->objectName(), QStringLiteral("列表框"));
    EXPECT_EQ(window.findChild<QStatusBar*>(QStringLiteral("状态条")), window.statusBar());
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(window.StatusPane(i), nullptr);
    EXPECT_FALSE(window.StopButton()->isVisible()) << "the stop button shows only while a task runs";
    EXPECT_FALSE(window.ProgressBar()->isVisible());
    EXPECT_EQ(window.StopButton()->parentWidget(), window.statusBar());
    EXPECT_EQ(window.FunctionTree()->topLevelItemCount(), 4);
    EXPECT_EQ(window.BatchAreaControl().FunctionTreeDriver().Tree(), window.FunctionTree());
    EXPECT_TRUE(window.FunctionTree()->viewport()->testAttribute(Qt::WA_Hover))
        << "items light up under the mouse";
    EXPECT_FALSE(window.windowIcon().isNull());
}

TEST(MainWindow, StopButtonTellsTheRunningTaskToStop)
{
    MainWindowSession session;
    session.services->Run().taskRunning = true;
    session.services->Run().userStopped = false;
    session.window->StopButton()->click();
    EXPECT_FALSE(session.services->Run().taskRunning.load());
    EXPECT_TRUE(session.services->Run().userStopped.load());
    session.services->Run().userStopped = false;
}

TEST(MainWindow, ClosingAnnouncesDestructionOnce)
{
    MainWindowSession session;
    MainWindow& window = *session.window;
    int destroying = 0;
    QObject::connect(&window, &MainWindow::Destroying, [&] { ++destroying; });
    window.show();
    window.close();
    window.show();
    window.close();
    EXPECT_EQ(destroying, 1);
}

TEST(MainWindow, FirstStartWithAnEmptyIni)
{
    MainWindowSession session;
    MainWindow& window = *session.window;
    QStringList history;
    for (int i = 0; i < Child<QComboBox>(window, "编辑框过滤")->count(); ++i)
        history << Child<QComboBox>(window, "编辑框过滤")->itemText(i);
    EXPECT_EQ(history, QStringList({QStringLiteral("*.txt"), QStringLiteral("*.exe"), QStringLiteral("*.rar"),
                                    QStringLiteral("*.html"), QStringLiteral("--------"),
                                    QStringLiteral("清空全部")}));
    EXPECT_EQ(window.LayoutControl().Sizes().filterWidth, 300);
    EXPECT_EQ(window.BatchAreaControl().CurrentFunctionItem(), 1) << "the function tree shows 常用";
    ASSERT_NE(window.Panel(), nullptr);
    EXPECT_TRUE(window.Action("按钮批处")->isChecked());
    EXPECT_FALSE(window.FileList()->isColumnHidden(1));
    EXPECT_TRUE(window.FileList()->isColumnHidden(3)) << "类型列 is off in the form";
    EXPECT_TRUE(
        std::filesystem::exists(session.dir / "home/.local/share/applications/zelkbrenvik-sendto.desktop"));
}

TEST(MainWindow, StoredSettingsAreRestored)
{
    MainWindowSession session;
    session.Exit();
    {
        ConfigStore store;
        store.Open(Text::FromFsName((session.dir / "z.ini").string()), 0);
        store.SetSection("显示"_t);
        store.SetBool("预览列"_t, false);
        store.SetBool("批量任务区"_t, false);
        store.SetSection("设置"_t);
        store.SetBool("右键发送到"_t, false);
        store.SetBool("打开"_t, true);
        store.SetSection("过滤"_t);
        Text history;
        for (int i = 0; i < 35; ++i)
            history += (i ? Text("[/n]") : Text()) + Text::FromUtf8("*." + std::to_string(i));
        store.SetText("过滤文本历史"_t, history);
        store.SetNumber("主引擎索引"_t, 2);
        store.SetText("过滤文本"_t, Text("*.jpg"));
        store.SetSection("布局"_t);
        store.SetNumber("功能树现行项"_t, -1);
        store.SetText("伸缩钮左"_t, Text("0"));
    }
    session.Restart();
    MainWindow& window = *session.window;
    EXPECT_TRUE(window.FileList()->isColumnHidden(1)) << "预览列 unchecked gives column 1 no width";
    EXPECT_FALSE(window.Action("批量任务区")->isChecked());
    EXPECT_FALSE(window.Action("按钮批处")->isChecked());
    EXPECT_EQ(window.Panel(), nullptr) << "no panel while the batch area is off";
    EXPECT_TRUE(window.Action("打开")->isChecked());
    EXPECT_FALSE(window.Action("读子列表")->isChecked());
    EXPECT_FALSE(
        std::filesystem::exists(session.dir / "home/.local/share/applications/zelkbrenvik-sendto.desktop"));
    EXPECT_EQ(Child<QComboBox>(window, "编辑框过滤")->count(), 32) << "30 texts and the two fixed items";
    EXPECT_EQ(Child<QComboBox>(window, "编辑框过滤")->currentText(), QStringLiteral("*.jpg"));
    EXPECT_EQ(Child<QComboBox>(window, "组合框过滤")->currentIndex(), 2);
    EXPECT_TRUE(Child<QComboBox>(window, "编辑框过滤")->isEnabled());
    EXPECT_FALSE(window.Action("忽略大小写")->isEnabled()) << "raw wildcards take no options";
    EXPECT_EQ(window.BatchAreaControl().CurrentFunctionItem(), 1) << "-1 becomes 常用";

    window.show();
    EXPECT_FALSE(window.TreePane()->isVisible());
    EXPECT_FALSE(window.FunctionTree()->isVisible());
    const QRect list = window.FileList()->geometry();
    EXPECT_EQ(list.right() + 1, Child<QWidget>(window, "客户区")->width())
        << "the list reaches the right edge with the batch area off";
    EXPECT_EQ(list.bottom() + 1, Child<QWidget>(window, "客户区")->height());

    session.Exit();
    const std::string saved = session.IniValue("过滤"_t, "过滤文本历史"_t).ToUtf8();
    EXPECT_TRUE(saved.starts_with("*.0[/n]*.1[/n]"));
    EXPECT_TRUE(saved.ends_with("[/n]*.29")) << "only the first 30 are kept: " << saved;
}
