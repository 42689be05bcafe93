// One load of a folder into the file list model, for the comparison table of scripts/bench.sh:
// the engines alone (a core application, no view), or with --view the real model under a shown
// table view (run it with QT_QPA_PLATFORM=offscreen). Prints one line:
//
//     seconds=<load> rows=<rows> peak_kb=<VmHWM> before_kb=<VmHWM before the load>
//         cpu_seconds=<CPU time of the load, all threads>
//         [worst_round_ms=<longest event round on the UI thread> scroll_mean_ms=<> scroll_max_ms=<>]
//
//     bench_road_load FOLDER [--view] [--scroll] [--columns all|fresh|fresh+attributes]
//
// --columns: every column (the default), the columns a fresh install shows, or those and 属性.
// --scroll (implies --view): the load spins the event loop, timing each round, then the list is
// scrolled by every tenth page and by 200 jumps, timing each repaint.

#include "BenchKit.h"
#include "RoadApplication.h"
#include "core/RunState.h"

#include <QScrollBar>
#include <QTableView>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

struct ScrollFigures {
    double meanMs = 0;
    double maxMs = 0;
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
    }
    figures.meanMs = chosen.empty() ? 0 : total / static_cast<double>(chosen.size());
    return figures;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: bench_road_load FOLDER [--view] [--scroll] [--columns all|fresh|"
                     "fresh+attributes]\n");
        return 2;
    }
    bool withView = false;
    bool scroll = false;
    ListLoadOptions options;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--view") == 0)
            withView = true;
        else if (std::strcmp(argv[i], "--scroll") == 0)
            withView = scroll = true;
        else if (std::strcmp(argv[i], "--columns") == 0 && i + 1 < argc) {
            const std::string columns = argv[++i];
            if (columns != "all")
                options.columns = bench::FreshInstallColumns();
            if (columns == "fresh+attributes")
                options.columns.attributes = true;
        }
    }
    const std::unique_ptr<QCoreApplication> app = MakeRoadApplication(argc, argv, withView);
    bench::QuietHost host;
    InstallUiHost(&host);
    RunState run;
    run.taskIdle = true;

    FileListModel model;
    std::unique_ptr<QTableView> view;
    if (withView) {
        view = std::make_unique<QTableView>();
        view->resize(1200, 800);
        view->setModel(&model);
        view->show();
        QCoreApplication::processEvents();
    }
    ListLoader loader(model, run);
    loader.SetOptionsSource([&] { return options; });
    const long beforeKb = bench::PeakResidentKb();
    const double cpuStart = bench::ProcessCpuSeconds();
    const bench::LoadFigures figures = bench::LoadFolder(argv[1], loader, scroll);
    const double cpu = bench::ProcessCpuSeconds() - cpuStart;
    std::printf("seconds=%.6f rows=%d peak_kb=%ld before_kb=%ld cpu_seconds=%.6f", figures.seconds,
                model.RowCount(), bench::PeakResidentKb(), beforeKb, cpu);
    if (scroll) {
        const ScrollFigures scrolled = Scroll(*view);
        std::printf(" worst_round_ms=%.3f scroll_mean_ms=%.3f scroll_max_ms=%.3f", figures.worstEventRoundMs,
                    scrolled.meanMs, scrolled.maxMs);
    }
    std::printf("\n");
    InstallUiHost(nullptr);
    return model.RowCount() > 0 ? 0 : 1;
}
