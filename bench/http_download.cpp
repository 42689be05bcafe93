// Times downloading small files from 127.0.0.1 with the HTTP client (its default engine, one
// request after the other, each body written to a file as a download does) and with an executed
// run of the column 下载 over the same addresses (a fixed list), against one curl process given
// the same URLs.
//
//     bench_http_download [file count] [file size] [rounds]
//
// Needs python3 (its http.server serves the files) and curl for the comparison.
#include "BenchKit.h"
#include "batch/fileops/DownloadSettings.h"
#include "batch/run/MemoryFileList.h"
#include "batch/run/RunBatch.h"
#include "core/RunState.h"
#include "net/http/HttpClient.h"

#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// python3's http.server on 127.0.0.1 and a free port over `root`; returns the port, 0 on failure.
int StartServer(QProcess& server, const fs::path& root)
{
    server.setStandardErrorFile(QProcess::nullDevice());  // its request log would fill the pipe
    server.start(QStringLiteral("python3"),
                 {QStringLiteral("-u"), QStringLiteral("-m"), QStringLiteral("http.server"),
                  QStringLiteral("0"), QStringLiteral("--bind"), QStringLiteral("127.0.0.1"),
                  QStringLiteral("--directory"), QString::fromStdString(root.string())});
    if (!server.waitForStarted(5000))
        return 0;
    const QRegularExpression port(QStringLiteral("port (\\d+)"));
    QString output;
    while (server.waitForReadyRead(10000)) {
        output += QString::fromUtf8(server.readAllStandardOutput());
        if (const auto match = port.match(output); match.hasMatch())
            return match.captured(1).toInt();
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int size = argc > 2 ? std::atoi(argv[2]) : 2048;
    const int rounds = std::max(1, argc > 3 ? std::atoi(argv[3]) : 5);
    char pattern[] = "/tmp/zb-http-bench-XXXXXX";
    if (!mkdtemp(pattern))
        return 1;
    const fs::path dir = pattern;
    fs::create_directories(dir / "site");
    fs::create_directories(dir / "ours");
    fs::create_directories(dir / "curl");
    fs::create_directories(dir / "column");
    const std::string content(static_cast<std::size_t>(size), 'x');
    for (int i = 0; i < count; ++i)
        std::ofstream(dir / "site" / (std::to_string(i) + ".txt"), std::ios::binary) << content;

    QProcess server;
    const int port = StartServer(server, dir / "site");
    if (port == 0) {
        std::printf("python3's http.server did not start; nothing timed\n");
        return 1;
    }
    const std::string base = "http://127.0.0.1:" + std::to_string(port) + "/";

    std::ofstream config(dir / "curl.conf");
    for (int i = 0; i < count; ++i)
        config << "url = \"" << base << i << ".txt\"\noutput = \""
               << (dir / "curl" / std::to_string(i)).string() << ".txt\"\n";
    config.close();

    DownloadColumnSettings column{.fixedList = true,
                                  .saveFolder = Text::FromFsName((dir / "column").string())};
    for (int i = 0; i < count; ++i)
        column.addresses += Text::FromBytes(base + std::to_string(i) + ".txt\r\n");
    BatchServices services;
    BatchRequest request;
    request.settings = column;

    // The machine may be shared: the three take turns, and the fastest and the median round count.
    std::vector<double> ours, columnTimes, theirs;
    for (int round = 0; round < rounds; ++round) {
        std::size_t bytes = 0;
        const auto start = std::chrono::steady_clock::now();
        HttpClient client;
        for (int i = 0; i < count; ++i) {
            Text url = Text::FromBytes(base + std::to_string(i) + ".txt");
            ClientRequestArgs args;
            client.Request(url, args);
            std::ofstream(dir / "ours" / (std::to_string(i) + ".txt"), std::ios::binary) << args.bodyOut;
            bytes += args.bodyOut.size();
        }
        ours.push_back(bench::SecondsSince(start));
        if (bytes != static_cast<std::size_t>(count) * static_cast<std::size_t>(size))
            std::printf("round %d: the client got %zu bytes\n", round, bytes);

        fs::remove_all(dir / "column");
        MemoryFileList list;
        services.Run().taskIdle = true;
        const auto columnStart = std::chrono::steady_clock::now();
        RunBatch(services, request, list, BatchMode::Execute);
        columnTimes.push_back(bench::SecondsSince(columnStart));
        if (list.RowCount() != count)
            std::printf("round %d: the column saved %d files\n", round, list.RowCount());
        services.History().Clear();

        QProcess curl;
        const auto curlStart = std::chrono::steady_clock::now();
        curl.start(QStringLiteral("curl"), {QStringLiteral("-s"), QStringLiteral("-K"),
                                            QString::fromStdString((dir / "curl.conf").string())});
        if (!curl.waitForStarted(5000) || !curl.waitForFinished(600000)) {
            std::printf("curl is not installed; no comparison\n");
            break;
        }
        theirs.push_back(bench::SecondsSince(curlStart));
    }
    const auto report = [](const char* who, std::vector<double> times) {
        std::sort(times.begin(), times.end());
        std::printf("%-7s fastest %.3f s, median %.3f s\n", who, times.front(), times[times.size() / 2]);
    };
    std::printf("%d files of %d bytes, %d rounds\n", count, size, rounds);
    report("client", ours);
    report("column", columnTimes);
    if (!theirs.empty()) {
        report("curl", theirs);
        // The ratio of each round, its three runs side by side: min / median / max.
        const auto ratios = [&](const char* who, const std::vector<double>& times) {
            std::vector<double> each;
            for (std::size_t i = 0; i < theirs.size(); ++i)
                each.push_back(times[i] / theirs[i]);
            std::sort(each.begin(), each.end());
            std::printf("ratio   %.2f / %.2f / %.2f (%s / curl, min / median / max of the rounds)\n",
                        each.front(), each[each.size() / 2], each.back(), who);
        };
        ratios("client", ours);
        ratios("column", columnTimes);
    }
    server.kill();
    server.waitForFinished(5000);
    fs::remove_all(dir);
    return 0;
}
