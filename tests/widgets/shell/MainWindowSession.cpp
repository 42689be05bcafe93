#include "MainWindowSession.h"

#include "browser/list/ListLoader.h"
#include "core/RunState.h"
#include "net/ftp/NetworkFtpBackend.h"
#include "panels/ui/FunctionPanel.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QThread>
#include <QToolBar>

#include <gtest/gtest.h>

#include <filesystem>

MainWindowSession::MainWindowSession(bool withHost, bool firstStartSize) : firstStartSize_(firstStartSize)
{
    if (withHost)
        host.emplace();
    // The send-to entry and the desktop folder must never reach the real user's folders.
    savedXdgData_ = qgetenv("XDG_DATA_HOME");
    savedHome_ = qgetenv("HOME");
    std::filesystem::create_directories(dir / "home/Desktop");
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString((dir / "home/.local/share").string()));
    qputenv("HOME", QByteArray::fromStdString((dir / "home").string()));
    Start();
}

MainWindowSession::~MainWindowSession()
{
    Exit();
    qputenv("XDG_DATA_HOME", savedXdgData_);
    qputenv("HOME", savedHome_);
}

void MainWindowSession::Start()
{
    store = std::make_unique<ConfigStore>();
    store->Open(Text::FromFsName((dir / "z.ini").string()), 0);
    services = std::make_unique<BatchServices>(std::make_unique<NetworkFtpBackend>(ftpSites));
    window = std::make_unique<MainWindow>(*store, *services);
    if (!firstStartSize_)
        window->resize(1100, 700);
}

void MainWindowSession::Exit()
{
    if (window) {
        window->close();
        WaitUntil([this] { return !window->Loader().IsLoading(); });
        window.reset();
    }
    services.reset();
    store.reset();
}

void MainWindowSession::Restart()
{
    Exit();
    Start();
}

Text MainWindowSession::IniValue(const Text& section, const Text& key, const Text& missing)
{
    ConfigStore reader;
    reader.Load(Text::FromFsName((dir / "z.ini").string()), true);
    return reader.ReadValue(section, key, missing);
}

bool OpenMenuBarMenu(MainWindow& window, const char* menu)
{
    QMenuBar* bar = window.menuBar();
    auto* opened = window.findChild<QMenu*>(QString::fromUtf8(menu));
    if (!opened || !bar->actions().contains(opened->menuAction()))
        return false;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(opened->menuAction()).center());
    return WaitUntil([opened] { return opened->isVisible(); });
}

bool ClickMenuItem(QMenu* menu, QAction* item)
{
    if (!menu || !item || !menu->actions().contains(item))
        return false;
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    return true;
}

bool WaitUntil(const std::function<bool()>& condition, int limitMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > limitMs)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

void TypeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

bool ShowActive(QWidget& window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

void ClickToolbarAndWait(const MainWindow& window, const char* action)
{
    auto* bar = window.Panel()->findChild<QToolBar*>(QStringLiteral("工具条执行"));
    auto* button = window.Panel()->findChild<QAction*>(QString::fromUtf8(action));
    ASSERT_TRUE(bar && button);
    QWidget* widget = bar->widgetForAction(button);
    ASSERT_TRUE(widget && widget->isVisible() && widget->isEnabled()) << action;
    QTest::mouseClick(widget, Qt::LeftButton);
    const RunState& run = window.Loader().Run();
    ASSERT_TRUE(WaitUntil([&run] { return !run.batchRunning && run.taskIdle; }));
}
