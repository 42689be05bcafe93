// The time from a change of a name panel's field to the 预览 cells of the preview limit being
// filled, through the real main window (offscreen) over a loaded folder: for each panel the
// column is chosen in the function tree and each round types one key into one of its boxes with
// a real key event, then the event loop runs until every row of the preview limit holds its new
// text. Prints one line per panel:
//
//     panel=<> rows=<rows> rounds=<n> min_ms=<> median_ms=<> p95_ms=<> max_ms=<>
//
//     bench_field_preview FOLDER [rounds, 40]

#include "BenchKit.h"
#include "BenchMainWindow.h"
#include "batch/run/BatchServices.h"
#include "core/RunState.h"
#include "core/config/ConfigStore.h"
#include "panels/ui/FunctionPanel.h"
#include "shell/FunctionTreeItems.h"
#include "shell/ui/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A panel and the box the keys go into; X and Backspace alternate, so every key changes the
// preview of every row. The setup keys go into the setup box first.
struct PanelField {
    const char* item;  // the function tree's caption
    const char* box;
    const char* setupBox = nullptr;
    std::vector<Qt::Key> setupKeys = {};
};

const PanelField kFields[] = {
    // 指定位置 1: the typed text goes before the name.
    {"删除", "编辑框替换为", "组合框类型", {Qt::Key_Down}},
    {"插入", "编辑框字符串"},
    {"常用", "编辑框附加内容"},
};

constexpr int kPreviewLimit = 20;  // the fresh install's 自动预览20条

void ChooseItem(QTreeWidget* tree, const char* caption)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if ((*it)->text(0) == QString::fromUtf8(caption) && (*it)->childCount() == 0) {
            tree->scrollToItem(*it);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(*it).center());
            QApplication::processEvents();
            return;
        }
    }
}

std::vector<Text> PreviewTexts(const FileListModel& model, int first)
{
    std::vector<Text> texts;
    for (int row = first; row < std::min(model.RowCount(), first + kPreviewLimit); ++row)
        texts.push_back(model.CellText(row, kColumnPreview));
    return texts;
}

// True when every row of the limit holds a text and none holds the one it had before.
bool AllChanged(const std::vector<Text>& before, const std::vector<Text>& now)
{
    for (size_t i = 0; i < now.size(); ++i)
        if (now[i].empty() || now[i] == before[i])
            return false;
    return !now.empty();
}

double Percentile(const std::vector<double>& sorted, double p)
{
    const size_t at = static_cast<size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(at, sorted.size() - 1)];
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_field_preview FOLDER [rounds]\n");
        return 2;
    }
    bench::BenchMainWindow bench(argc, argv);
    MainWindow& window = *bench.window;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 40;
    QElapsedTimer shown;
    shown.start();
    while (!(window.FirstActivationDone() && !window.Loader().IsLoading()) && shown.elapsed() < 60000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    bench::LoadFolder(argv[1], window.Loader());
    const FileListModel& model = window.ListModel();
    const int first = model.RowCount() > 0 && model.Row(0).isParentEntry ? 1 : 0;
    std::fprintf(stderr, "loaded %d rows\n", model.RowCount());

    for (const PanelField& field : kFields) {
        ChooseItem(window.FunctionTree(), field.item);
        QWidget* panel = window.Panel() ? window.Panel()->CurrentPanel() : nullptr;
        auto* edit = panel ? panel->findChild<QLineEdit*>(QString::fromUtf8(field.box)) : nullptr;
        if (!edit) {
            std::fprintf(stderr, "%s: no box %s\n", field.item, field.box);
            return 1;
        }
        if (field.setupBox) {
            auto* box = panel->findChild<QWidget*>(QString::fromUtf8(field.setupBox));
            box->setFocus();
            for (const Qt::Key key : field.setupKeys)
                QTest::keyClick(box, key);
        }
        edit->setFocus();
        edit->end(false);
        std::vector<double> times;
        for (int round = 0; round <= rounds; ++round) {
            window.Panel()->PreviewWorker().WaitUntilIdle(std::chrono::seconds(60));
            QApplication::processEvents();
            const std::vector<Text> before = PreviewTexts(model, first);
            QElapsedTimer timer;
            timer.start();
            QTest::keyClick(edit, round % 2 ? Qt::Key_Backspace : Qt::Key_X);
            // The event loop waits (without spinning) until the new texts are in the list.
            QEventLoop waiting;
            const auto connection = QObject::connect(&model, &QAbstractItemModel::dataChanged, [&] {
                if (AllChanged(before, PreviewTexts(model, first)))
                    waiting.quit();
            });
            QTimer::singleShot(120000, &waiting, &QEventLoop::quit);
            if (!AllChanged(before, PreviewTexts(model, first)))
                waiting.exec();
            QObject::disconnect(connection);
            const double ms = timer.nsecsElapsed() / 1e6;
            if (!AllChanged(before, PreviewTexts(model, first))) {
                std::fprintf(stderr, "%s: the preview did not follow the key\n", field.item);
                return 1;
            }
            if (round > 0)  // the first round warms the panel and the worker
                times.push_back(ms);
        }
        std::sort(times.begin(), times.end());
        std::printf("panel=%s rows=%d rounds=%zu min_ms=%.3f median_ms=%.3f p95_ms=%.3f max_ms=%.3f\n",
                    field.item, model.RowCount() - first, times.size(), times.front(), Percentile(times, 0.5),
                    Percentile(times, 0.95), times.back());
        std::fflush(stdout);
    }
    window.close();
    InstallUiHost(nullptr);
    return 0;
}
