// The list's toolbar commands on 100,000 selected rows of the shown main window.
//
//     bench_list_actions [rounds]
//
// 剪贴 copies the full paths of 100,000 selected rows to the clipboard (goal: at most 0.3 s);
// 移除 removes 100,000 selected rows, scattered among 150,000 so that the rows left in between
// must be kept in order (goal: at most 0.3 s). Both are triggered as the toolbar buttons are;
// minimum, median and maximum over the rounds.

#include "BenchMainWindow.h"
#include "browser/list/FileListModel.h"
#include "browser/list/ListLoader.h"
#include "core/RunState.h"

#include <QAction>
#include <QClipboard>
#include <QItemSelection>
#include <QTableView>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using Clock = std::chrono::steady_clock;

namespace {

struct Figures {
    std::vector<double> values;
    void Add(double v) { values.push_back(v); }
    void Print(const char* what)
    {
        std::sort(values.begin(), values.end());
        std::printf("%-34s min %.4f  median %.4f  max %.4f s\n", what, values.front(),
                    values[values.size() / 2], values.back());
    }
};

void Fill(FileListModel& model, int count)
{
    model.ClearRows();
    std::vector<FileRow> rows;
    rows.reserve(static_cast<std::size_t>(count));
    const auto folder = RowFolder::Shown("/data/照片/二〇二四年"_t);
    for (int i = 0; i < count; ++i) {
        FileRow row;
        row.name = Text::FromUtf8("照片 " + std::to_string(i) + ".jpg");
        row.size = 1000 + i;
        row.modified = 1700000000 + i;
        row.details = kDetailSize | kDetailModified;
        row.folder = folder;
        rows.push_back(std::move(row));
    }
    model.AppendRows(std::move(rows));
}

// Selects the rows whose index is not a multiple of `skip` (every row when skip is 0).
void Select(QTableView& view, FileListModel& model, int skip)
{
    const int last = model.columnCount() - 1;
    QItemSelection selection;
    if (skip == 0) {
        selection.select(model.index(0, 0), model.index(model.RowCount() - 1, last));
    } else {
        for (int row = 1; row < model.RowCount(); row += skip)
            selection.select(model.index(row, 0),
                             model.index(std::min(row + skip - 2, model.RowCount() - 1), last));
    }
    view.selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

}  // namespace

int main(int argc, char** argv)
{
    bench::BenchMainWindow bench(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    MainWindow& window = *bench.window;
    FileListModel& model = window.ListModel();
    QTableView& view = *window.FileList();
    // The first showing lists the start folder; the commands wait for the run to be free.
    while (!window.FirstActivationDone() || window.Loader().IsLoading() || !bench.services.Run().taskIdle)
        QApplication::processEvents(QEventLoop::AllEvents, 10);

    Figures copied, removed;
    for (int round = 0; round < rounds; ++round) {
        Fill(model, 100000);
        Select(view, model, 0);
        QApplication::processEvents();
        QApplication::clipboard()->clear();
        auto start = Clock::now();
        window.Action("按钮剪贴")->trigger();
        copied.Add(bench::SecondsSince(start));
        const QString text = QApplication::clipboard()->text();
        if (text.count(QStringLiteral("\r\n")) != 99999)
            std::fprintf(stderr, "the clipboard holds %lld lines\n",
                         static_cast<long long>(text.count(QStringLiteral("\r\n")) + 1));

        Fill(model, 150000);
        Select(view, model, 3);  // rows 1, 2, 4, 5, ...: 100,000 in 50,000 ranges
        QApplication::processEvents();
        start = Clock::now();
        window.Action("按钮移除")->trigger();
        QApplication::processEvents();  // the view's own update belongs to the removal
        removed.Add(bench::SecondsSince(start));
        if (model.RowCount() != 50000)
            std::fprintf(stderr, "%d rows left\n", model.RowCount());
    }
    std::printf("%d rounds\n", rounds);
    copied.Print("剪贴: full paths of 100,000 rows");
    removed.Print("移除: 100,000 of 150,000 rows");
    return 0;
}
