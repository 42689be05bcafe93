#include "shell/ui/MainWindow.h"

#include "core/TaskRunState.h"

#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

TEST(MainWindow, LoadsItsFormWithCaptionAndStatusControls)
{
    MainWindow window;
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
}

TEST(MainWindow, StopButtonTellsTheRunningTaskToStop)
{
    MainWindow window;
    gTaskRunState.taskRunning = true;
    gTaskRunState.userStopped = false;
    window.StopButton()->click();
    EXPECT_FALSE(gTaskRunState.taskRunning.load());
    EXPECT_TRUE(gTaskRunState.userStopped.load());
    gTaskRunState.userStopped = false;
}

TEST(MainWindow, ClosingAnnouncesDestructionOnce)
{
    MainWindow window;
    int destroying = 0;
    QObject::connect(&window, &MainWindow::Destroying, [&] { ++destroying; });
    window.show();
    window.close();
    window.show();
    window.close();
    EXPECT_EQ(destroying, 1);
}
