// One load of a folder into the file list model, for the comparison table of scripts/bench.sh:
// the engines alone (a core application, no view), or with --view the real model under a shown
// table view (run it with QT_QPA_PLATFORM=offscreen). Prints one line:
//
//     seconds=<load> rows=<rows> peak_kb=<VmHWM> before_kb=<VmHWM before the load>
//
//     bench_road_load FOLDER [--view]

#include "BenchKit.h"
#include "RoadApplication.h"
#include "core/TaskRunState.h"

#include <QTableView>

#include <cstring>
#include <memory>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_road_load FOLDER [--view]\n");
        return 2;
    }
    const bool withView = argc > 2 && std::strcmp(argv[2], "--view") == 0;
    const std::unique_ptr<QCoreApplication> app = MakeRoadApplication(argc, argv, withView);
    bench::QuietHost host;
    InstallUiHost(&host);
    gTaskRunState.taskIdle = true;

    FileListModel model;
    std::unique_ptr<QTableView> view;
    if (withView) {
        view = std::make_unique<QTableView>();
        view->resize(1200, 800);
        view->setModel(&model);
        view->show();
        QCoreApplication::processEvents();
    }
    ListLoader loader(model);
    const long beforeKb = bench::PeakResidentKb();
    const bench::LoadFigures figures = bench::LoadFolder(argv[1], loader);
    std::printf("seconds=%.6f rows=%d peak_kb=%ld before_kb=%ld\n", figures.seconds, model.RowCount(),
                bench::PeakResidentKb(), beforeKb);
    InstallUiHost(nullptr);
    return model.RowCount() > 0 ? 0 : 1;
}
