// A rename run of the 替换 column with a regular expression over every file of a folder, the way
// the program does it: the folder is loaded into the list model (not timed), then the run is
// previewed, executed and undone, each timed, with the peak resident memory after each step.
// The folder ends with the names it began with. Prints one line:
//
//     load=<s> preview=<s> execute=<s> undo=<s> load_peak_kb=<> preview_peak_kb=<> execute_peak_kb=<>
//     undo_peak_kb=<> files=<n> previewed=<n> renamed=<n> undo_record=<0|1> left_after_undo=<n> ...
//     execute_cpu=<s> undo_cpu=<s>   (CPU time of the steps, all threads: the waits of a loaded machine
//     left out)
//
//     bench_road_rename FOLDER PATTERN REPLACEMENT PREFIX [--view]
//
// With --view the list model sits under a shown table view (run it with QT_QPA_PLATFORM=offscreen).
// PREFIX is what every new name begins with (the check counts those files after each step).

#include "BenchKit.h"
#include "RoadApplication.h"
#include "batch/run/RunBatch.h"
#include "batch/undo/UndoEngine.h"
#include "core/RunState.h"

#include <QTableView>

#include <dirent.h>

#include <cstring>
#include <memory>

namespace {

int CountNamesStartingWith(const char* folder, const std::string& prefix)
{
    DIR* dir = opendir(folder);
    if (!dir)
        return -1;
    int count = 0;
    while (const dirent* entry = readdir(dir))
        count += std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) == 0;
    closedir(dir);
    return count;
}

// Rows of the list whose preview cell begins with the prefix.
int CountPreviewsStartingWith(const FileListModel& model, const std::string& prefix)
{
    int count = 0;
    for (int row = 0; row < model.RowCount(); ++row)
        count += model.CellText(row, kColumnPreview).bytes().rfind(prefix, 0) == 0;
    return count;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: bench_road_rename FOLDER PATTERN REPLACEMENT PREFIX\n");
        return 2;
    }
    const bool withView = argc > 5 && std::strcmp(argv[5], "--view") == 0;
    const std::unique_ptr<QCoreApplication> app = MakeRoadApplication(argc, argv, withView);
    bench::QuietHost host;
    InstallUiHost(&host);
    BatchServices services;
    services.Run().taskIdle = true;
    const char* folder = argv[1];
    const std::string prefix = argv[4];

    FileListModel model;
    std::unique_ptr<QTableView> view;
    if (withView) {
        view = std::make_unique<QTableView>();
        view->resize(1200, 800);
        view->setModel(&model);
        view->show();
    }
    ListLoader loader(model, services.Run());
    const double load = bench::LoadFolder(folder, loader).seconds;
    const long loadPeak = bench::PeakResidentKb();
    // A ".." row, where the list shows one, is passed over.
    const int files = model.RowCount() - (model.RowCount() > 0 && model.Row(0).isParentEntry ? 1 : 0);

    BatchRequest request;
    request.settings = ReplaceRenameSettings{
        .findText = Text::FromUtf8(argv[2]), .replacement = Text::FromUtf8(argv[3]), .useRegex = true};

    auto start = std::chrono::steady_clock::now();
    RunBatch(services, request, model, BatchMode::Preview);
    const double preview = bench::SecondsSince(start);
    const long previewPeak = bench::PeakResidentKb();
    const int previewed = CountPreviewsStartingWith(model, prefix);

    start = std::chrono::steady_clock::now();
    double cpuStart = bench::ProcessCpuSeconds();
    RunBatch(services, request, model, BatchMode::Execute);
    const double execute = bench::SecondsSince(start);
    const double executeCpu = bench::ProcessCpuSeconds() - cpuStart;
    const long executePeak = bench::PeakResidentKb();
    const int renamed = CountNamesStartingWith(folder, prefix);
    const bool recorded = services.History().Size() == 1 &&
                          services.History().Entry(1).EntriesOf<RenameUndoEntry>().size() == size_t(files);

    start = std::chrono::steady_clock::now();
    cpuStart = bench::ProcessCpuSeconds();
    UndoBatchRun(services, 0, model);
    const double undo = bench::SecondsSince(start);
    const double undoCpu = bench::ProcessCpuSeconds() - cpuStart;
    const long undoPeak = bench::PeakResidentKb();
    const int left = CountNamesStartingWith(folder, prefix);

    std::printf(
        "load=%.6f preview=%.6f execute=%.6f undo=%.6f load_peak_kb=%ld preview_peak_kb=%ld "
        "execute_peak_kb=%ld undo_peak_kb=%ld files=%d previewed=%d renamed=%d undo_record=%d "
        "left_after_undo=%d rows_after_undo=%d execute_cpu=%.6f undo_cpu=%.6f\n",
        load, preview, execute, undo, loadPeak, previewPeak, executePeak, undoPeak, files, previewed, renamed,
        recorded ? 1 : 0, left, model.RowCount(), executeCpu, undoCpu);
    InstallUiHost(nullptr);
    const bool complete = previewed == files && renamed == files && recorded && left == 0;
    if (!complete)
        std::fprintf(stderr, "the run did not rename and restore every file\n");
    return complete ? 0 : 1;
}
