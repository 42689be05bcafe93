// Every window the main window opens (tool windows, the previewers, the undo viewer) is a transient
// of its owner, so a window manager keeps it above the main window when the user clicks a row: on
// X11 the window carries WM_TRANSIENT_FOR naming the main window (read with xprop on a virtual
// display, in a second start of this test program there).

#include "MainWindowSession.h"
#include "support/SourceTree.h"
#include "support/widgets/ChooseFunctionItem.h"

#include "browser/list/FileListModel.h"
#include "browser/list/ListLoader.h"
#include "panels/ui/FunctionPanel.h"
#include "shell/ui/controllers/ListFilterController.h"
#include "shell/ui/preview/ItemPreview.h"
#include "shell/ui/preview/TextReaderWindow.h"

#include <QAction>
#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <vector>

namespace {

// The windows shown now, other than the main window and the popups.
std::set<QWidget*> OtherWindows(const QWidget& main)
{
    std::set<QWidget*> shown;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget != &main && widget->isVisible() &&
            (widget->windowType() == Qt::Window || widget->windowType() == Qt::Dialog))
            shown.insert(widget);
    return shown;
}

using Opener = std::pair<const char*, std::function<void()>>;

// How the user opens each window the main window owns.
std::vector<Opener> Openers(MainWindow& window)
{
    const auto menu = [&window](const char* item) {
        return [&window, item] { window.Action(item)->trigger(); };
    };
    return {
        {"字符串转换器", menu("字符串转换器")},
        {"序列文本生成器", menu("序列文本生成器")},
        {"列表替换合并器", menu("列表替换合并器")},
        {"文件地址拆分器", menu("文件地址拆分器")},
        {"打印", menu("打印")},
        {"正则调试器", menu("正则调试器")},
        {"下载地址提取器", menu("下载地址提取器")},
        {"导出", menu("导出")},
        {"设置文件名搜索范围", menu("设置文件名搜索范围")},
        {"关于", menu("关于")},
        {"扩展过滤器", [&window] { window.FilterControl().ShowExtendedFilterWindow(); }},
        {"文本阅览器",
         [&window] {
             window.FileList()->setCurrentIndex(
                 window.ListModel().index(window.ListModel().RowCount() - 1, 0));
             window.Preview().ShowItemPreview(true);
         }},
        {"撤销记录查看器",
         [&window] {
             ChooseTreeItem(window, 3);
             window.Panel()->findChild<QAction*>(QStringLiteral("查看撤销记录"))->trigger();
         }},
    };
}

// Opens each window in turn and hands it to `check` before closing it.
void ForEachOwnedWindow(MainWindowSession& session, const std::function<void(QWidget*)>& check)
{
    MainWindow& window = *session.window;
    WriteFileBytes(session.dir / "说明.txt", "文本");
    window.ListModel().AddFileRow(Text::FromFsName((session.dir / "说明.txt").string()), false);
    for (const auto& [what, open] : Openers(window)) {
        SCOPED_TRACE(what);
        const std::set<QWidget*> before = OtherWindows(window);
        open();
        QApplication::processEvents();
        std::set<QWidget*> opened;
        for (QWidget* shown : OtherWindows(window))
            if (!before.count(shown))
                opened.insert(shown);
        ASSERT_EQ(opened.size(), 1u) << "one window opened";
        QWidget* owned = *opened.begin();
        ASSERT_NE(owned->windowHandle(), nullptr);
        check(owned);
        owned->close();
        QApplication::processEvents();
    }
}

}  // namespace

TEST(OwnedWindows, EachOpensAsATransientOfTheMainWindow)
{
    MainWindowSession session;
    MainWindow& window = *session.window;
    ASSERT_TRUE(ShowActive(window));
    ASSERT_TRUE(WaitUntil([&] { return window.FirstActivationDone() && !window.Loader().IsLoading(); }));
    ForEachOwnedWindow(session, [&](QWidget* owned) {
        EXPECT_EQ(owned->windowHandle()->transientParent(), window.windowHandle());
        // The type X11 gives WM_TRANSIENT_FOR for (a plain window gets none).
        EXPECT_EQ(owned->windowType(), Qt::Dialog);
        EXPECT_TRUE(owned->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    });
}

TEST(OwnedWindows, OnX11EachNamesTheMainWindowInWmTransientFor)
{
    if (qgetenv("QT_QPA_PLATFORM") == "xcb")
        GTEST_SKIP() << "this is the start on the virtual display";
    for (const char* tool : {"Xvfb", "xauth", "mcookie", "xprop", "xdotool"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            GTEST_SKIP() << tool << " is missing";
    QProcess start;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    start.setProcessEnvironment(environment);
    start.setProcessChannelMode(QProcess::MergedChannels);
    const QString display =
        QString::fromStdString((SourceTree() / "tests" / "e2e" / "virtual_display.sh").string());
    start.start(display, {QStringLiteral("1280x1024x24"), QCoreApplication::applicationFilePath(),
                          QStringLiteral("--gtest_also_run_disabled_tests"),
                          QStringLiteral("--gtest_filter=OwnedWindowsOnX11.*")});
    ASSERT_TRUE(start.waitForFinished(300000));
    const std::string output = start.readAll().toStdString();
    EXPECT_EQ(start.exitCode(), 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

// Run by the test above, on the virtual display.
TEST(OwnedWindowsOnX11, DISABLED_EachNamesTheMainWindowInWmTransientFor)
{
    ASSERT_EQ(qgetenv("QT_QPA_PLATFORM"), QByteArray("xcb"));
    MainWindowSession session;
    MainWindow& window = *session.window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(WaitUntil([&] { return window.FirstActivationDone() && !window.Loader().IsLoading(); }));
    const std::string mainId = QStringLiteral("0x%1").arg(window.winId(), 0, 16).toStdString();
    ForEachOwnedWindow(session, [&](QWidget* owned) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(owned));
        QProcess xprop;
        xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(owned->winId()),
                                              QStringLiteral("WM_TRANSIENT_FOR")});
        ASSERT_TRUE(xprop.waitForFinished(10000));
        const std::string answer = xprop.readAllStandardOutput().toStdString();
        EXPECT_NE(answer.find("window id # " + mainId), std::string::npos) << answer;
    });
}
