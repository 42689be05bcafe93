// The time from a key typed into a column panel to the list painted with the new automatic
// preview, through the real main window (offscreen): the folder is loaded as the user loads it,
// 常用 is chosen in the function tree, and each round types one key into 编辑框附加内容 with a
// real key event, then runs the event loop until the 预览 cells hold the new texts and the event
// loop has painted the list (what the new texts made dirty, as on a screen). Prints one line:
//
//     rows=<rows> rounds=<n> min_ms=<> median_ms=<> max_ms=<> cpu_median_ms=<> peak_kb=<VmHWM>
//
// cpu_median_ms: the CPU time all threads spent on a keystroke (the waits of a loaded machine
// left out).
//
//     bench_keystroke_preview FOLDER [rounds, 20]

#include "BenchKit.h"
#include "BenchMainWindow.h"
#include "batch/run/BatchServices.h"
#include "core/RunState.h"
#include "core/config/ConfigStore.h"
#include "panels/ui/FunctionPanel.h"
#include "shell/ui/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

// The CPU time of every thread of the process so far: the work of a keystroke apart from the
// waits for a busy machine to run its threads.
double ProcessCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Counts the paintings of a widget.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

bool WaitFor(const std::function<bool()>& condition, int limitMs = 120000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > limitMs)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// The first row that is not "..".
int FirstFileRow(const FileListModel& model)
{
    return model.RowCount() > 0 && model.Row(0).isParentEntry ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_keystroke_preview FOLDER [rounds]\n");
        return 2;
    }
    bench::BenchMainWindow bench(argc, argv);
    MainWindow& window = *bench.window;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
    WaitFor([&] { return window.FirstActivationDone() && !window.Loader().IsLoading(); });
    if (!window.windowHandle() || !window.windowHandle()->isExposed()) {
        std::fprintf(stderr, "the window is not exposed: nothing would paint\n");
        return 1;
    }
    std::fprintf(stderr, "window shown\n");
    window.Loader().StartLoad({Text::FromFsName(argv[1])}, false);
    WaitFor([&] { return !window.Loader().IsLoading(); });
    std::fprintf(stderr, "loaded %d rows\n", window.ListModel().RowCount());
    const FileListModel& model = window.ListModel();

    // 常用, as the user clicks it in the function tree.
    QTreeWidget* tree = window.FunctionTree();
    QTreeWidgetItemIterator item(tree);
    ++item;
    tree->scrollToItem(*item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(*item).center());
    QApplication::processEvents();
    QLineEdit* edit =
        window.Panel() && window.Panel()->CurrentPanel()
            ? window.Panel()->CurrentPanel()->findChild<QLineEdit*>(QStringLiteral("编辑框附加内容"))
            : nullptr;
    if (!edit) {
        std::fprintf(stderr, "the 常用 panel did not open\n");
        return 1;
    }
    edit->setFocus();
    std::fprintf(stderr, "常用 open; preview of the first file: \"%s\"\n",
                 model.CellText(FirstFileRow(model), kColumnPreview).ToUtf8().c_str());
    const int row = FirstFileRow(model);
    PaintCounter counter;
    window.FileList()->viewport()->installEventFilter(&counter);

    std::vector<double> times;
    std::vector<double> cpuTimes;
    for (int round = 0; round <= rounds; ++round) {
        window.Panel()->PreviewWorker().WaitUntilIdle(std::chrono::seconds(60));
        QApplication::processEvents();
        const Text before = model.CellText(row, kColumnPreview);
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = ProcessCpuMs();
        QTest::keyClick(edit, round % 2 ? Qt::Key_Backspace : Qt::Key_X);
        // The event loop waits (without spinning) until the new texts are in the list.
        QEventLoop waiting;
        int paints = counter.paints;  // the paintings before the new texts came
        const auto connection = QObject::connect(&model, &QAbstractItemModel::dataChanged, [&] {
            if (model.CellText(row, kColumnPreview) != before) {
                paints = counter.paints;
                waiting.quit();
            }
        });
        QTimer::singleShot(120000, &waiting, &QEventLoop::quit);
        if (model.CellText(row, kColumnPreview) == before)
            waiting.exec();
        QObject::disconnect(connection);
        const bool changed = model.CellText(row, kColumnPreview) != before;
        // The event loop paints what the new texts made dirty, as on a screen (it may have done so
        // before the waiting loop ended).
        QElapsedTimer painting;
        painting.start();
        while (changed && counter.paints == paints && painting.elapsed() < 10000)
            QApplication::processEvents(QEventLoop::AllEvents);
        const bool painted = changed && counter.paints > paints;
        cpuTimes.push_back(ProcessCpuMs() - cpuStart);
        const double ms = timer.nsecsElapsed() / 1e6;
        if (!painted) {
            std::fprintf(stderr, "no painted preview after a key\n");
            return 1;
        }
        std::fprintf(stderr, "round %d: %.3f ms\n", round, ms);
        if (round > 0)  // the first round warms the panel and the worker
            times.push_back(ms);
        else
            cpuTimes.clear();
    }
    std::sort(times.begin(), times.end());
    std::sort(cpuTimes.begin(), cpuTimes.end());
    std::printf("rows=%d rounds=%zu min_ms=%.3f median_ms=%.3f max_ms=%.3f cpu_median_ms=%.3f peak_kb=%ld\n",
                model.RowCount(), times.size(), times.front(), times[times.size() / 2], times.back(),
                cpuTimes[cpuTimes.size() / 2], bench::PeakResidentKb());
    window.close();
    InstallUiHost(nullptr);
    return 0;
}
