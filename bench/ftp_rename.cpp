// A rename run of 常用 over every file of a folder on an FTP server, the way the program does it:
// the folder is loaded into the list model through the FTP backend (not timed), then the run gives
// every file the extension "dat" and its undo gives the names back, each timed. Logs in
// anonymously. Prints one line:
//
//     execute=<s> undo=<s> files=<n> renamed=<n> restored=<n>
//
//     bench_ftp_rename PORT FOLDER      (the server on 127.0.0.1; FOLDER absolute, "/pub")

#include "BenchKit.h"
#include "RoadApplication.h"
#include "batch/run/RunBatch.h"
#include "batch/undo/UndoEngine.h"
#include "browser/list/FileListModel.h"
#include "browser/list/ListLoader.h"
#include "net/ftp/FtpUrl.h"
#include "net/ftp/NetworkFtpBackend.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace {

// The one anonymous site of the benchmark.
class OneSite : public FtpSiteSource {
public:
    explicit OneSite(FtpSite site) : site_(std::move(site)) {}
    std::vector<FtpSite> Sites() const override { return {site_}; }
    std::optional<Text> Password(const FtpSite&) const override { return std::nullopt; }

private:
    FtpSite site_;
};

// Rows of the list whose name ends with `extension`.
int CountNamesEndingWith(const FileListModel& model, const std::string& extension)
{
    int count = 0;
    for (int row = 0; row < model.RowCount(); ++row)
        count += model.CellText(row, kColumnName).bytes().ends_with(extension);
    return count;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_ftp_rename PORT FOLDER\n");
        return 2;
    }
    const std::unique_ptr<QCoreApplication> app = MakeRoadApplication(argc, argv, false);
    bench::QuietHost host;
    InstallUiHost(&host);
    const FtpSite site{Text("bench"), Text("127.0.0.1"), Text(), std::stoi(argv[1]), true};
    OneSite sites(site);
    BatchServices services(std::make_unique<NetworkFtpBackend>(sites));
    services.Run().taskIdle = true;

    FileListModel model;
    ListLoader loader(model, services.Run(), &services.Ftp());
    bench::LoadFolder(FtpPathOf(site, Text::FromUtf8(argv[2])).ToUtf8(), loader);
    const int files = CountNamesEndingWith(model, ".txt");

    BatchRequest request;
    request.settings = CommonRenameSettings{.changeExtension = true, .newExtension = Text("dat")};
    auto start = std::chrono::steady_clock::now();
    RunBatch(services, request, model, BatchMode::Execute);
    const double execute = bench::SecondsSince(start);
    const int renamed = CountNamesEndingWith(model, ".dat");

    start = std::chrono::steady_clock::now();
    UndoBatchRun(services, 0, model);
    const double undo = bench::SecondsSince(start);
    const int restored = CountNamesEndingWith(model, ".txt");

    std::printf("execute=%.6f undo=%.6f files=%d renamed=%d restored=%d\n", execute, undo, files, renamed,
                restored);
    InstallUiHost(nullptr);
    const bool complete = files > 0 && renamed == files && restored == files;
    if (!complete)
        std::fprintf(stderr, "the run did not rename and restore every file\n");
    return complete ? 0 : 1;
}
