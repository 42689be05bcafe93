#pragma once
// Pieces the timing programs share: a message host that prints, a stopwatch, the peak resident
// memory of the process, and loading a folder into the list model while the event loop runs.

#include "browser/list/FileListModel.h"
#include "browser/list/ListLoader.h"
#include "core/services/Messages.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

#include <sys/resource.h>

namespace bench {

// Messages go to stderr (a benchmark answers none); the last status text is kept.
class QuietHost : public UiHost {
public:
    int ShowMessage(const Text& text, int, const Text&) override
    {
        std::fprintf(stderr, "message: %s\n", text.ToUtf8().c_str());
        return kButtonOk;
    }
    void ShowStatus(const Text& text) override { last = text.ToUtf8(); }
    std::string last;
};

// The columns a fresh install shows (menu 显示的列 as the main window starts): 预览, 大小, 修改.
inline ListColumnFlags FreshInstallColumns()
{
    ListColumnFlags flags;
    flags.type = flags.attributes = flags.created = flags.accessed = false;
    return flags;
}

inline double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The CPU time the calling thread has spent, in seconds: the work of a step apart from the waits
// of a loaded machine for a free core.
inline double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The CPU time every thread of this process has spent, in seconds: a step that hands work to
// threads of its own counts theirs too.
inline double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The minor page faults this process has taken: on some machines a first touch of fresh memory
// costs more than the work done in it.
inline long MinorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// VmHWM of this process in kB: the most memory it ever held resident.
inline long PeakResidentKb()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

struct LoadFigures {
    double seconds = 0;
    double worstEventRoundMs = 0;  // the longest the UI thread was held by one round of events
};

// Loads the folder (recursion off) and returns when the loader says it ended. The UI thread waits
// in an event loop as the program's does; with `timeRounds` it spins instead, timing each round
// of event processing (the longest tells how long a load holds the UI thread at a time).
inline LoadFigures LoadFolder(const std::string& folder, ListLoader& loader, bool timeRounds = false)
{
    bool finished = false;
    QEventLoop waiting;
    const auto connection = QObject::connect(&loader, &ListLoader::LoadFinished, [&] {
        finished = true;
        waiting.quit();
    });
    LoadFigures figures;
    QElapsedTimer timer;
    timer.start();
    loader.StartLoad({Text::FromFsName(folder)}, false);
    while (timeRounds && !finished) {
        QElapsedTimer round;
        round.start();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        figures.worstEventRoundMs = std::max(figures.worstEventRoundMs, round.nsecsElapsed() / 1e6);
    }
    if (!finished)
        waiting.exec();
    figures.seconds = timer.nsecsElapsed() / 1e9;
    QObject::disconnect(connection);
    return figures;
}

}  // namespace bench
