#pragma once
// The main window of a benchmark, shown at the first-start size: the program's settings, its
// send-to entry and the desktop folder stay inside a temporary folder, messages go to stderr, and
// it paints offscreen unless a platform is chosen.

#include "BenchKit.h"
#include "batch/run/BatchServices.h"
#include "core/RunState.h"
#include "core/config/ConfigStore.h"
#include "shell/ui/MainWindow.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace bench {

// Call before the application object is made.
inline bool KeepProgramFilesIn(const QTemporaryDir& home)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/share")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    return QDir(home.path()).mkpath(QStringLiteral("Desktop"));
}

struct BenchMainWindow {
    QTemporaryDir home;
    bool homeReady = KeepProgramFilesIn(home);
    QApplication app;
    QuietHost host;
    ConfigStore store;
    BatchServices services;
    std::unique_ptr<MainWindow> window;

    BenchMainWindow(int& argc, char** argv) : app(argc, argv)
    {
        InstallUiHost(&host);
        services.Run().taskIdle = true;
        store.Open(Text::FromQString(home.path() + QStringLiteral("/bench.ini")), 0);
        window = std::make_unique<MainWindow>(store, services);
        window->resize(960, 640);
        window->show();
    }
};

}  // namespace bench
