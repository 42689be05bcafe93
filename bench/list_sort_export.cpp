// Sorting, exporting and filtering 100,000 list rows.
//
//     bench_list_sort_export [rounds]
//
// Sorts by 名称, 大小 and 修改 (goal: each at most 0.15 s), exports every row with the default
// expression to a file in /dev/shm (goal: at most 0.5 s), and runs the extended filter's size and
// word tests over 100,000 files against `find` with the same predicates, alternately, giving the
// minimum, median and maximum of each and of the ratio.

#include "BenchKit.h"
#include "browser/list/ExtendedFilterTests.h"
#include "browser/list/ListExport.h"
#include "browser/list/ListSorter.h"

#include <QDateTime>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRows = 100000;

struct Figures {
    std::vector<double> values;
    void Add(double v) { values.push_back(v); }
    void Print(const char* what, const char* unit = "s")
    {
        std::sort(values.begin(), values.end());
        std::printf("%-28s min %.4f  median %.4f  max %.4f %s\n", what, values.front(),
                    values[values.size() / 2], values.back(), unit);
    }
};

FileListModel& FilledModel()
{
    static FileListModel model;
    std::vector<FileRow> rows;
    const auto folder = RowFolder::Shown("/data/音乐/专辑"_t);
    for (int i = 0; i < kRows; ++i) {
        FileRow row;
        const int n = (i * 7919) % kRows;
        row.name = Text::FromUtf8("歌曲 " + std::to_string(n) + " - 第" + std::to_string(n % 97) + "集.mp3");
        row.size = (static_cast<std::int64_t>(n) * 2654435761LL) % 50000000;
        row.modified = 1600000000 + (static_cast<std::int64_t>(n) * 40503) % 100000000;
        row.details = kDetailSize | kDetailModified;
        row.folder = folder;
        rows.push_back(std::move(row));
    }
    model.AppendRows(std::move(rows));
    return model;
}

double TimeSort(FileListModel& model, ListColumn column, bool ascending)
{
    const auto start = Clock::now();
    model.ReorderRows(SortedRowOrder(model.Rows(), {HeaderSortKind(column), column, ascending}));
    return bench::SecondsSince(start);
}

double TimeExport(FileListModel& model, const std::string& path)
{
    const auto start = Clock::now();
    ExportOptions options;
    options.form = ExportLineForm::Expression;
    options.expression = DefaultExportExpression();
    const ExportText out = ExportListText(model.Rows(), {}, options);
    if (WriteExportFile(path, out.text) != 0)
        std::fprintf(stderr, "export failed\n");
    return bench::SecondsSince(start);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bench::QuietHost host;
    InstallUiHost(&host);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    FileListModel& model = FilledModel();

    Figures byName, bySize, byTime, exported;
    const fs::path scratch = fs::path("/dev/shm") / ("zb-bench-sort-" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    for (int round = 0; round < rounds; ++round) {
        byName.Add(TimeSort(model, kColumnName, round % 2 == 0));
        bySize.Add(TimeSort(model, kColumnSize, round % 2 == 0));
        byTime.Add(TimeSort(model, kColumnModified, round % 2 == 0));
        exported.Add(TimeExport(model, (scratch / "export.txt").string()));
    }
    std::printf("%d rows, %d rounds\n", kRows, rounds);
    byName.Print("sort by 名称");
    bySize.Print("sort by 大小");
    byTime.Print("sort by 修改");
    exported.Print("export (#9任意字符#1)");

    // 100,000 files of 980 to 1,019 bytes; the filter: about 1000 bytes and a "7" in the name.
    const fs::path files = scratch / "files";
    fs::create_directories(files);
    std::vector<Text> paths;
    std::vector<Text> names;
    for (int i = 0; i < kRows; ++i) {
        std::string name = "f";  // appended to: GCC 12 misreads "f" + std::to_string(i) (-Wrestrict)
        name += std::to_string(i);
        name += ".dat";
        const fs::path path = files / name;
        std::ofstream(path).close();
        fs::resize_file(path, static_cast<std::uintmax_t>(980 + i % 40));
        paths.push_back(Text::FromFsName(path.string()));
        names.push_back(Text::FromFsName(name));
    }
    ExtendedFilterSettings settings;
    settings.size = {true, 1000, 0, 2, false};
    settings.words = {true, Text("7"), 1, false, false};
    const ExtendedFilterTests filter(settings);
    const std::string find =
        "find '" + files.string() + "' -type f -name '*7*' -size +990c -size -1010c > /dev/null";
    Figures ours, peer, ratio;
    int passed = 0;
    for (int round = 0; round < rounds; ++round) {
        auto start = Clock::now();
        passed = 0;
        for (std::size_t i = 0; i < paths.size(); ++i)
            passed += filter.Evaluate(paths[i], names[i], std::string()) ? 1 : 0;
        const double mine = bench::SecondsSince(start);
        start = Clock::now();
        if (std::system(find.c_str()) != 0)
            std::fprintf(stderr, "find failed\n");
        const double theirs = bench::SecondsSince(start);
        ours.Add(mine);
        peer.Add(theirs);
        ratio.Add(mine / theirs);
    }
    std::printf("extended filter: %d of %d rows pass\n", passed, kRows);
    ours.Print("extended filter");
    peer.Print("find, same predicates");
    ratio.Print("ratio filter / find", "");
    fs::remove_all(scratch);
    InstallUiHost(nullptr);
    return 0;
}
