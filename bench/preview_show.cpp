// Times a preview from the choice of a list row to the picture or page shown: a 10 MB text file
// in the text reader and a 24-megapixel JPEG in the image viewer, each previewer already open
// (as it is while the user walks the list), and the longest round of the window's event loop while
// the text loads. Offscreen; rows alternate so each run is a new file.
// Usage: bench_preview_show [runs]  (default 10)

#include "BenchKit.h"
#include "batch/run/BatchServices.h"
#include "core/config/ConfigStore.h"
#include "shell/ui/MainWindow.h"
#include "shell/ui/preview/ImageViewerWindow.h"
#include "shell/ui/preview/ItemPreview.h"
#include "shell/ui/preview/TextReaderWindow.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

void WriteTextFile(const QString& path, std::size_t bytes)
{
    std::string text;
    const std::string line = "批量处理文件的文本阅览器，每页五千个字符。Text reader line 0123456789\r\n";
    while (text.size() < bytes)
        text += line;
    std::ofstream(path.toStdString(), std::ios::binary) << text;
}

void WriteJpeg(const QString& path, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, Qt::darkBlue);
    gradient.setColorAt(1, Qt::yellow);
    painter.fillRect(image.rect(), gradient);
    for (int i = 0; i < 400; ++i)
        painter.drawEllipse((i * 7919) % width, (i * 104729) % height, 200, 120);
    painter.end();
    image.save(path, "JPEG", 90);
}

// Milliseconds from choosing `row` to the previewer showing it (its page or picture painted).
// `longestRound`, when given, gets the longest round of the window's event loop meanwhile: how
// long the window could not answer the user while the file loaded.
double ChooseRow(QTableView* list, int row, const std::function<bool()>& shown,
                 double* longestRound = nullptr)
{
    QElapsedTimer timer;
    QElapsedTimer round;
    timer.start();
    round.start();
    list->setCurrentIndex(list->model()->index(row, 0));
    double longest = round.nsecsElapsed() / 1e6;
    const auto timedRound = [&] {
        round.restart();
        QApplication::processEvents();
        longest = std::max(longest, round.nsecsElapsed() / 1e6);
    };
    while (!shown())
        timedRound();
    timedRound();  // the paint
    if (longestRound)
        *longestRound = longest;
    return timer.nsecsElapsed() / 1e6;
}

void Report(const char* what, std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    std::printf("%-28s median %7.1f ms   min %7.1f ms   max %7.1f ms   (%zu runs)\n", what, ms[ms.size() / 2],
                ms.front(), ms.back(), ms.size());
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    bench::QuietHost host;
    InstallUiHost(&host);
    QTemporaryDir dir;
    const QString text1 = dir.filePath(QStringLiteral("a.txt")),
                  text2 = dir.filePath(QStringLiteral("b.txt"));
    const QString jpeg1 = dir.filePath(QStringLiteral("a.jpg")),
                  jpeg2 = dir.filePath(QStringLiteral("b.jpg"));
    WriteTextFile(text1, 10 * 1024 * 1024);
    WriteTextFile(text2, 10 * 1024 * 1024);
    WriteJpeg(jpeg1, 6000, 4000);
    WriteJpeg(jpeg2, 6000, 4000);

    ConfigStore store;
    store.Open(Text::FromQString(dir.filePath(QStringLiteral("z.ini"))), 0);
    BatchServices services;
    MainWindow window(store, services);
    window.show();
    while (!window.FirstActivationDone() || window.Loader().IsLoading())
        QApplication::processEvents();
    window.ListModel().ClearRows();
    for (const QString& path : {text1, text2, jpeg1, jpeg2})
        window.ListModel().AddFileRow(Text::FromQString(path), false);
    QTableView* list = window.FileList();
    ItemPreview& preview = window.Preview();

    // Both previewers open, as the user opened them with 查看内容.
    list->setCurrentIndex(list->model()->index(0, 0));
    preview.ShowItemPreview(true);
    list->setCurrentIndex(list->model()->index(2, 0));
    preview.ShowItemPreview(true);
    TextReaderWindow* reader = preview.TextReader();
    ImageViewerWindow* viewer = preview.ImageViewer();
    while (!reader->Loaded())
        QApplication::processEvents();

    std::vector<double> textMs, textRoundMs, jpegMs;
    for (int run = 0; run < runs; ++run) {
        double longestRound = 0;
        textMs.push_back(ChooseRow(
            list, run % 2, [reader] { return reader->Loaded(); }, &longestRound));
        textRoundMs.push_back(longestRound);
        const QString name = QFileInfo(run % 2 ? jpeg2 : jpeg1).fileName();
        jpegMs.push_back(
            ChooseRow(list, 2 + run % 2, [viewer, name] { return viewer->windowTitle().contains(name); }));
    }
    Report("10 MB text, text reader", textMs);
    Report("  its longest window round", textRoundMs);
    Report("24 MP JPEG, image viewer", jpegMs);
    InstallUiHost(nullptr);
    return 0;
}
