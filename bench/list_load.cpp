// Loading a folder of 100,000 files into the file list (recursion off, every column shown),
// against `find DIR -maxdepth 1 -printf '%s %T@ %p\n'` on the same folder in the same run, then
// scrolling the list page by page and by jumps, timing each repaint.
//
//     bench_list_load [folder]   (default: a folder of 100,000 files made under /tmp once)

#include "BenchKit.h"
#include "core/TaskRunState.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTableView>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kFiles = 100000;

fs::path MakeFolder()
{
    const fs::path folder = fs::temp_directory_path() / "zb-bench-list-100k";
    if (fs::exists(folder / "done"))
        return folder;
    fs::create_directories(folder);
    const char* const extensions[] = {".txt",  ".jpg", ".mp3", ".doc", ".png",
                                      ".html", ".zip", ".log", "",     ".dat"};
    for (int i = 0; i < kFiles; ++i) {
        std::ofstream(folder / ("file " + std::to_string(i) + extensions[i % 10]))
            << std::string(i % 5000, 'x');
    }
    std::ofstream(folder / "done") << "";
    return folder;
}

double FindSeconds(const fs::path& folder)
{
    const std::string command =
        "find '" + folder.string() + "' -maxdepth 1 -printf '%s %T@ %p\\n' > /dev/null";
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0)
        std::fprintf(stderr, "find failed\n");
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The longest time the UI thread spent in one round of event processing during a load.
double gWorstUiBlockMs = 0;

double LoadSeconds(const fs::path& folder, FileListModel& model, ListLoader& loader)
{
    const bench::LoadFigures figures = bench::LoadFolder(folder.string(), loader, true);
    gWorstUiBlockMs = std::max(gWorstUiBlockMs, figures.worstEventRoundMs);
    if (model.RowCount() < kFiles)
        std::fprintf(stderr, "only %d rows\n", model.RowCount());
    return figures.seconds;
}

struct ScrollFigures {
    double meanMs = 0;
    double maxMs = 0;
    int steps = 0;
};

ScrollFigures Scroll(QTableView& view)
{
    QScrollBar* bar = view.verticalScrollBar();
    std::vector<int> targets;
    for (int value = 0; value <= bar->maximum(); value += std::max(1, bar->pageStep()))
        targets.push_back(value);
    std::mt19937 random(7);
    for (int i = 0; i < 200; ++i)
        targets.push_back(static_cast<int>(random() % static_cast<unsigned>(bar->maximum() + 1)));
    // Page by page is too many repaints for 100,000 rows; take every 10th page plus the jumps.
    std::vector<int> chosen;
    for (size_t i = 0; i < targets.size(); ++i)
        if (i % 10 == 0 || i >= targets.size() - 200)
            chosen.push_back(targets[i]);
    ScrollFigures figures;
    double total = 0;
    for (const int value : chosen) {
        QElapsedTimer timer;
        timer.start();
        bar->setValue(value);
        view.viewport()->repaint();
        const double ms = timer.nsecsElapsed() / 1e6;
        total += ms;
        figures.maxMs = std::max(figures.maxMs, ms);
        ++figures.steps;
    }
    figures.meanMs = total / figures.steps;
    return figures;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::QuietHost host;
    InstallUiHost(&host);
    gTaskRunState.taskIdle = true;

    const fs::path folder = argc > 1 ? fs::path(argv[1]) : MakeFolder();
    QTableView view;
    view.resize(1200, 800);
    FileListModel model;
    view.setModel(&model);
    view.show();
    ListLoader loader(model);

    FindSeconds(folder);  // both read a warm folder
    LoadSeconds(folder, model, loader);
    double bestFind = 1e9, bestLoad = 1e9;
    for (int round = 0; round < 3; ++round) {
        bestFind = std::min(bestFind, FindSeconds(folder));
        bestLoad = std::min(bestLoad, LoadSeconds(folder, model, loader));
    }
    std::printf("folder: %s (%d rows)\n", folder.c_str(), model.RowCount());
    std::printf("find -maxdepth 1 -printf: %.3f s (best of 3)\n", bestFind);
    std::printf("list load, every column:  %.3f s (best of 3), ratio %.2f\n", bestLoad, bestLoad / bestFind);
    std::printf("last status: %s\n", host.last.c_str());
    std::printf("longest event round on the UI thread while loading: %.1f ms\n", gWorstUiBlockMs);

    // Without the 属性 column no extended attribute is read.
    ListLoadOptions noAttributes;
    noAttributes.columns.attributes = false;
    loader.SetOptionsSource([&] { return noAttributes; });
    double bestNoAttributes = 1e9;
    bestFind = 1e9;
    for (int round = 0; round < 3; ++round) {
        bestFind = std::min(bestFind, FindSeconds(folder));
        bestNoAttributes = std::min(bestNoAttributes, LoadSeconds(folder, model, loader));
    }
    std::printf("find again: %.3f s; list load without 属性: %.3f s, ratio %.2f\n", bestFind,
                bestNoAttributes, bestNoAttributes / bestFind);

    const ScrollFigures scroll = Scroll(view);
    std::printf("scroll: %d repaints, mean %.2f ms, worst %.2f ms\n", scroll.steps, scroll.meanMs,
                scroll.maxMs);
    InstallUiHost(nullptr);
    return 0;
}
