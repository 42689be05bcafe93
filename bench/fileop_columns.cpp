// One execution of a file-operation column over every item of a folder, the way the main window
// runs it: the folder is loaded into the list model (not timed), the column's settings record goes
// into a BatchRequest and RunBatch executes it (timed, undo record included). Prints one line
//
//     seconds=<s> cpu=<s> faults=<n> items=<n> done=<rows marked done>
//
// cpu is the CPU time of all the program's threads during the execution and faults the page
// faults it took: what a loaded machine does not distort.
// and fails unless every row was done. The modes, with the same work as the peers of
// scripts/bench-fileops.sh:
//
//     bench_fileop_columns text FOLDER FIND REPLACEMENT  文本: every FIND becomes REPLACEMENT
//     bench_fileop_columns text-undo FOLDER FIND REPLACEMENT
//                                                        the same, then its undo: seconds= is the
//                                                        undo's, execute= the execution's
//     bench_fileop_columns time FOLDER                   时间: modified 2020-01-01 00:00 local time
//     bench_fileop_columns image FOLDER                  图片: 50 %, saved under the same name
//     bench_fileop_columns split FOLDER PARTS            分割: each file into PARTS parts (按份数),
//                                                        FOLDER/big/big_<n>.bin
//     bench_fileop_columns merge FOLDER                  合并: the folder's files into FOLDER/big.bin
//     bench_fileop_columns des FOLDER KEY                密钥: DES encryption with KEY

#include "BenchKit.h"
#include "batch/columns/CipherSettings.h"
#include "batch/columns/FileTimeSettings.h"
#include "batch/columns/ImageSettings.h"
#include "batch/columns/TextContentSettings.h"
#include "batch/fileops/SplitMergeSettings.h"
#include "batch/run/RowMarks.h"
#include "batch/run/RunBatch.h"
#include "batch/undo/UndoEngine.h"
#include "batch/undo/UndoHistory.h"
#include "core/RunState.h"
#include "platform/FileLease.h"

#include <QGuiApplication>

#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

std::optional<ColumnSettings> SettingsOf(int argc, char** argv)
{
    const std::string mode = argv[1];
    if ((mode == "text" || mode == "text-undo") && argc > 4) {
        TextContentSettings text;
        text.mode = TextContentSettings::Mode::Replace;
        text.matchText = Text::FromUtf8(argv[3]);
        text.replaceTemplate = Text::FromUtf8(argv[4]);
        return text;
    }
    if (mode == "time") {
        return FileTimeSettings{.setModified = true, .modified = QDateTime(QDate(2020, 1, 1), QTime(0, 0))};
    }
    if (mode == "image")
        return ImageColumnSettings{.resize = true, .percent = 50, .keepName = true};
    if (mode == "split" && argc > 3) {
        return SplitColumnSettings{.method = SplitMethod::ByParts,
                                   .count = std::atoll(argv[3]),
                                   .pathTemplate = Text("big\\big_*.bin")};
    }
    if (mode == "merge")
        return MergeColumnSettings{.pathTemplate = Text("big.bin")};
    if (mode == "des" && argc > 3)
        return CipherColumnSettings{
            .encrypt = true, .algorithm = CipherAlgorithm::Des, .key = Text::FromUtf8(argv[3])};
    return std::nullopt;
}

// What a row's 预览 cell reads when the column finished it.
bool RowDone(const std::string& mode, const Text& mark)
{
    if (mode == "split")
        return mark.bytes().rfind("完成 "_t.bytes(), 0) == 0;
    return mark == DoneMark();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: bench_fileop_columns text|text-undo|time|image|split|merge|des FOLDER [ARGS]\n");
        return 2;
    }
    const std::optional<ColumnSettings> settings = SettingsOf(argc, argv);
    if (!settings) {
        std::fprintf(stderr, "bench_fileop_columns: unknown mode or missing arguments\n");
        return 2;
    }
    platform::IgnoreLeaseBreakSignal();  // as the program does at its start
    // The picture column draws with QPainter (fonts of a text watermark need a GUI application).
    QGuiApplication app(argc, argv);
    bench::QuietHost host;
    InstallUiHost(&host);
    BatchServices services;
    services.Run().taskIdle = true;

    FileListModel model;
    ListLoader loader(model, services.Run());
    bench::LoadFolder(argv[2], loader);
    const int items = model.RowCount() - 1;  // the ".." row is passed over

    const std::string mode = argv[1];
    BatchRequest request;
    request.settings = *settings;
    long faultsBefore = bench::MinorFaults();
    double cpuBefore = bench::ProcessCpuSeconds();
    auto start = std::chrono::steady_clock::now();
    RunBatch(services, request, model, BatchMode::Execute);
    double seconds = bench::SecondsSince(start);
    double cpu = bench::ProcessCpuSeconds() - cpuBefore;
    long faults = bench::MinorFaults() - faultsBefore;

    int done = 0;
    for (int row = 0; row < model.RowCount(); ++row)
        done += RowDone(mode, model.CellText(row, kColumnPreview));
    const double executeSeconds = seconds;
    const double executeCpu = cpu;
    if (mode == "text-undo") {
        faultsBefore = bench::MinorFaults();
        cpuBefore = bench::ProcessCpuSeconds();
        start = std::chrono::steady_clock::now();
        const bool undone = UndoBatchRun(services, 0, model) && services.History().Empty();
        seconds = bench::SecondsSince(start);
        cpu = bench::ProcessCpuSeconds() - cpuBefore;
        faults = bench::MinorFaults() - faultsBefore;
        if (!undone) {
            std::fprintf(stderr, "bench_fileop_columns: the undo left changes\n");
            return 1;
        }
    }
    std::printf("seconds=%.6f cpu=%.6f faults=%ld items=%d done=%d execute=%.6f execute_cpu=%.6f\n", seconds,
                cpu, faults, items, done, executeSeconds, executeCpu);
    InstallUiHost(nullptr);
    if (items < 1 || done != items) {
        std::fprintf(stderr, "bench_fileop_columns: %d of %d rows done\n", done, items);
        return 1;
    }
    return 0;
}
