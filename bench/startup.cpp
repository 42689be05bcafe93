// Times the start-up to a shown main window with an ini of about 1 MB: the configuration store
// opens the file, the window is created (settings loaded, the 常用 panel restored) and shown, and
// its first showing has run. Offscreen; each run is a new store and a new window in one process.
// Usage: bench_startup [runs]  (default 10)

#include "batch/run/BatchServices.h"
#include "browser/list/ListLoader.h"
#include "core/RunState.h"
#include "core/config/ConfigStore.h"
#include "shell/ui/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenuBar>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Sections other subsystems keep (schemes, placeholders, sites), about 1 MB before the main
// window's own sections, which a first run appends.
std::string FillerText(std::size_t bytes)
{
    std::string text;
    for (int s = 0; text.size() < bytes; ++s) {
        if (s > 0)
            text += "\r\n";
        text += "[方案备份" + std::to_string(s) + "]";
        for (int k = 0; k < 25; ++k)
            text += "\r\n常用" + std::to_string(k) + "数据=0|*|1|*|新名|*|1|*|1|*|0|*|假|*|真|*|" +
                    std::to_string(k);
    }
    return text;
}

double StartOnce(const QString& ini, bool keepOpen)
{
    QElapsedTimer timer;
    timer.start();
    ConfigStore store;
    store.Open(Text::FromQString(ini), 0);
    BatchServices services;
    services.Run().taskIdle = true;
    MainWindow window(store, services);
    window.show();
    while (!window.FirstActivationDone())
        QApplication::processEvents();
    QApplication::processEvents();  // the first paint
    const double ms = timer.nsecsElapsed() / 1e6;
    if (!keepOpen)
        window.close();
    while (window.Loader().IsLoading())
        QApplication::processEvents();
    return ms;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    // The send-to entry and the desktop folder stay inside the temporary folder.
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/share")).toUtf8());
    QDir(home.path()).mkpath(QStringLiteral("Desktop"));
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;

    const QString ini = home.path() + QStringLiteral("/bench.ini");
    std::ofstream(ini.toStdString(), std::ios::binary) << FillerText(1 << 20);
    // What any Qt window costs the first time (platform, fonts, style), apart from ours.
    {
        QElapsedTimer timer;
        timer.start();
        QMainWindow blank;
        blank.setWindowTitle(QStringLiteral("中文"));
        blank.setMenuBar(new QMenuBar);
        blank.menuBar()->addMenu(QStringLiteral("显示(&X)"));
        blank.show();
        QApplication::processEvents();
        std::printf("first plain Qt window with a Chinese menu (platform, CJK font, style): %.1f ms\n",
                    timer.nsecsElapsed() / 1e6);
    }
    const double first = StartOnce(ini, false);  // writes the main sections at its end
    std::printf("ini: %lld bytes\n", static_cast<long long>(QFileInfo(ini).size()));
    std::printf(
        "first start of the main window in this process (ini without the main sections yet): %.1f ms\n",
        first);

    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(StartOnce(ini, false));
    std::sort(times.begin(), times.end());
    std::printf("start-up to shown window, %d runs: median %.1f ms, min %.1f ms, max %.1f ms\n", runs,
                times[times.size() / 2], times.front(), times.back());
    return 0;
}
