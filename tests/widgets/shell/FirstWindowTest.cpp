// The windows a new user sees first, on a 960 x 640 screen: the main window fits the screen's free
// area with its status bar in view, a stored place from a larger screen is brought inside, the
// regex assistant fits the screen with its frame and shows every control at that width, a
// previewer opens over the main window, and the text reader's typing panel and the list's menus
// stay on the screen.
// The checks run in a second start of this test program on an offscreen screen of that size;
// ZB_SCREENSHOT_DIR keeps a picture of each screen.

#include "MainWindowSession.h"
#include "support/TempDir.h"

#include "browser/list/FileListModel.h"
#include "browser/list/ListLoader.h"
#include "browser/ui/list/FileListMenus.h"
#include "core/ui/WindowGeometry.h"
#include "shell/ui/controllers/ListCommandsController.h"
#include "shell/ui/preview/ItemPreview.h"
#include "shell/ui/preview/TextReaderWindow.h"
#include "tools/ui/RegexAssistantWindow.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QProcess>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

const QSize kSmallScreen(960, 640);

bool OnSmallScreen()
{
    return QGuiApplication::primaryScreen()->size() == kSmallScreen;
}

QRect AvailableArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

QRect OnScreen(const QWidget* widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

void KeepScreenshot(const char* name)
{
    QApplication::processEvents();
    if (const char* folder = std::getenv("ZB_SCREENSHOT_DIR"))
        QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(folder) +
                                                             QLatin1Char('/') + QString::fromLatin1(name));
}

// The named controls of a window that are shown, not the parts Qt builds inside them.
QList<QWidget*> ShownControls(QWidget* window)
{
    QList<QWidget*> controls;
    for (QWidget* child : window->findChildren<QWidget*>())
        if (!child->objectName().isEmpty() && !child->objectName().startsWith(QStringLiteral("qt_")) &&
            child->isVisible())
            controls << child;
    return controls;
}

}  // namespace

TEST(FirstWindow, OnA960x640ScreenEverythingIsInView)
{
    if (OnSmallScreen())
        GTEST_SKIP() << "this is the start on the small screen";
    TempDir dir;
    const QString config = QString::fromStdString((dir / "screen.json").string());
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"screens":[{"name":"small","x":0,"y":0,"width":960,"height":640,)"
               R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})");
    file.close();
    QProcess start;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
    start.setProcessEnvironment(environment);
    start.setProcessChannelMode(QProcess::MergedChannels);
    start.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=FirstWindowOnSmallScreen.*")});
    ASSERT_TRUE(start.waitForFinished(300000));
    const std::string output = start.readAll().toStdString();
    EXPECT_EQ(start.exitStatus(), QProcess::NormalExit) << output;
    EXPECT_EQ(start.exitCode(), 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 4 tests"), std::string::npos) << output;
}

// Run by the test above, on the small screen.
TEST(FirstWindowOnSmallScreen, DISABLED_TheFirstWindowFillsTheFreeAreaWithItsStatusBarInView)
{
    ASSERT_TRUE(OnSmallScreen());
    MainWindowSession session(true, true);
    MainWindow& window = *session.window;
    window.show();
    ASSERT_TRUE(WaitUntil([&] { return window.FirstActivationDone() && !window.Loader().IsLoading(); }));
    QTest::qWait(300);  // the second fit, once the window is framed
    EXPECT_EQ(window.frameGeometry(), AvailableArea());
    EXPECT_TRUE(AvailableArea().contains(OnScreen(window.statusBar()))) << "the status bar is on the screen";
    const QWidget* const parts[] = {window.StatusPane(2), window.ProgressBar()};
    for (const QWidget* part : parts)
        EXPECT_TRUE(OnScreen(window.statusBar()).contains(OnScreen(part)) || !part->isVisible());
    KeepScreenshot("first-window.png");

    // A place stored on a larger screen is brought inside this one at the next start.
    window.resize(1500, 1000);
    window.move(300, 200);
    session.Restart();
    session.window->show();
    ASSERT_TRUE(WaitUntil([&] { return session.window->FirstActivationDone(); }));
    QTest::qWait(300);
    EXPECT_TRUE(AvailableArea().contains(session.window->frameGeometry()))
        << session.window->frameGeometry().width() << "x" << session.window->frameGeometry().height();
}

TEST(FirstWindowOnSmallScreen, DISABLED_TheRegexAssistantShowsEveryControlAt960Wide)
{
    ASSERT_TRUE(OnSmallScreen());
    MainWindowSession session(true, true);
    MainWindow& window = *session.window;
    window.show();
    ASSERT_TRUE(WaitUntil([&] { return window.FirstActivationDone(); }));
    window.Action("正则调试器")->trigger();
    RegexAssistantWindow* assistant = window.findChild<RegexAssistantWindow*>();
    ASSERT_NE(assistant, nullptr);
    QTest::qWait(400);  // the fit once the window is framed

    // Opened as it opens, its form taller than the screen: the framed window fits.
    ASSERT_NE(assistant->frameGeometry().size(), assistant->size()) << "the window has a frame";
    EXPECT_TRUE(AvailableArea().contains(assistant->frameGeometry()))
        << "frame " << assistant->frameGeometry().x() << "," << assistant->frameGeometry().y() << " "
        << assistant->frameGeometry().width() << "x" << assistant->frameGeometry().height();
    auto* tabs = assistant->findChild<QTabWidget*>(QStringLiteral("选择夹"));
    ASSERT_NE(tabs, nullptr);
    for (const bool maximized : {false, true}) {
        SCOPED_TRACE(maximized ? "maximized" : "as opened");
        if (maximized) {
            assistant->showMaximized();
            QTest::qWait(100);
        }
        EXPECT_LE(assistant->frameGeometry().width(), kSmallScreen.width());
        for (int page = 0; page < tabs->count(); ++page) {
            tabs->setCurrentIndex(page);
            QApplication::processEvents();
            SCOPED_TRACE(tabs->tabText(page).toStdString());
            const QRect inside = assistant->rect();
            for (QWidget* control : ShownControls(assistant)) {
                const QRect at(control->mapTo(assistant, QPoint(0, 0)), control->size());
                EXPECT_TRUE(inside.contains(at))
                    << control->objectName().toStdString() << " reaches past the window";
            }
            if (page == 0)
                KeepScreenshot(maximized ? "regex-assistant-maximized.png" : "regex-assistant.png");
        }
        tabs->setCurrentIndex(0);
    }
}

TEST(FirstWindowOnSmallScreen, DISABLED_APreviewerOpensOverTheMainWindow)
{
    ASSERT_TRUE(OnSmallScreen());
    MainWindowSession session(true, true);
    MainWindow& window = *session.window;
    window.show();
    ASSERT_TRUE(WaitUntil([&] { return window.FirstActivationDone() && !window.Loader().IsLoading(); }));
    WriteFileBytes(session.dir / "说明.txt", "\xEF\xBB\xBF第一行：预览窗口在主窗口之上\r\n第二行\r\n");
    window.ListModel().AddFileRow(Text::FromFsName((session.dir / "说明.txt").string()), false);
    window.FileList()->setCurrentIndex(window.ListModel().index(window.ListModel().RowCount() - 1, 0));
    window.Preview().ShowItemPreview(true);
    TextReaderWindow* reader = window.Preview().TextReader();
    ASSERT_NE(reader, nullptr);
    ASSERT_TRUE(WaitUntil([reader] { return reader->Loaded(); }));
    EXPECT_EQ(reader->windowHandle()->transientParent(), window.windowHandle());
    EXPECT_TRUE(AvailableArea().contains(reader->frameGeometry()));
    KeepScreenshot("previewer-over-main-window.png");
}

TEST(FirstWindowOnSmallScreen, DISABLED_TheReaderAndTheListMenusStayOnTheScreen)
{
    ASSERT_TRUE(OnSmallScreen());
    MainWindowSession session(true, true);
    MainWindow& window = *session.window;
    window.show();
    ASSERT_TRUE(WaitUntil([&] { return window.FirstActivationDone() && !window.Loader().IsLoading(); }));
    QTest::qWait(300);  // the main window's second fit

    // The popup 选定 at the list's bottom row, and its sub-menu 复制更多.
    for (int i = 0; i < 40; ++i) {
        const fs::path file = session.dir / ("行" + std::to_string(i) + ".txt");
        WriteFileBytes(file, "x");
        window.ListModel().AddFileRow(Text::FromFsName(file.string()), false);
    }
    QTableView* list = window.FileList();
    const int bottomRow = list->rowAt(list->viewport()->height() - 4);
    ASSERT_GE(bottomRow, 0);
    list->setCurrentIndex(window.ListModel().index(bottomRow, 0));
    const QPoint at = list->visualRect(window.ListModel().index(bottomRow, 0)).center();
    QContextMenuEvent press(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &press);
    QMenu* selected = window.ListCommandControl().Menus().SelectedMenu();
    ASSERT_TRUE(WaitUntil([&] { return selected->isVisible(); }));
    EXPECT_TRUE(AvailableArea().contains(selected->geometry())) << "选定";
    QMenu* more = selected->findChild<QMenu*>(QStringLiteral("复制更多"));
    ASSERT_NE(more, nullptr);
    QTest::mouseClick(selected, Qt::LeftButton, {}, selected->actionGeometry(more->menuAction()).center());
    ASSERT_TRUE(WaitUntil([&] { return more->isVisible(); }));
    QApplication::processEvents();
    EXPECT_TRUE(AvailableArea().contains(more->geometry()))
        << "复制更多 at " << more->geometry().y() << " + " << more->geometry().height();
    for (QAction* item : more->actions())
        EXPECT_TRUE(more->rect().contains(more->actionGeometry(item))) << item->text().toStdString();
    KeepScreenshot("copy-more-menu.png");
    selected->close();

    // The reader placed low on a larger screen: the framed window, typing panel and all, fits.
    const fs::path text = session.dir / "说明.txt";
    WriteFileBytes(text, "\xEF\xBB\xBF第一行\r\n第二行\r\n");
    window.ListModel().AddFileRow(Text::FromFsName(text.string()), false);
    list->setCurrentIndex(window.ListModel().index(window.ListModel().RowCount() - 1, 0));
    window.Preview().ShowItemPreview(true);
    TextReaderWindow* reader = window.Preview().TextReader();
    ASSERT_NE(reader, nullptr);
    ASSERT_TRUE(WaitUntil([reader] { return reader->Loaded(); }));
    reader->hide();
    reader->move(100, 600);            // where a larger screen left it
    FitWindowToScreen(reader, false);  // as the reader's start does, before a frame is known
    reader->show();
    QTest::qWait(400);

    EXPECT_TRUE(AvailableArea().contains(reader->frameGeometry()))
        << reader->frameGeometry().bottom() << " below " << AvailableArea().bottom();
    QWidget* typing = reader->findChild<QWidget*>(QStringLiteral("分组框打字"));
    ASSERT_NE(typing, nullptr);
    EXPECT_TRUE(AvailableArea().contains(OnScreen(typing))) << "每字时间, 打字 and 停止";
    KeepScreenshot("text-reader.png");
}
