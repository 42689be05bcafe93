// Tag writing through the column 曲目x against a mutagen loop doing the same writes.
//
//     bench_tags_write [file count, 10000] [rounds, 5]
//
// Makes `count` tagged MP3 files once (sox and lame encode the tone), then each round copies them
// into two folders and writes the title (the name without its extension, the template "[主名]")
// and a fixed artist into the ID3v2 tag of every file: an executed run of the column over list
// rows of the one folder, and one python3 process running mutagen over the other. The column's
// run is timed inside this process; mutagen is timed as the whole process and as its loop alone.
// The two take turns each round; the min, median and max of the round ratios are printed, and
// those of the CPU seconds each side used, which a machine busy with other work changes less.
#include "BenchKit.h"
#include "Mp3Fixture.h"
#include "batch/columns/TagEditSettings.h"
#include "batch/run/MemoryFileList.h"
#include "batch/run/RunBatch.h"
#include "core/RunState.h"
#include "core/config/ConfigStore.h"
#include "naming/store/PlaceholderPersistence.h"

#include <QCoreApplication>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const kArtist = "歌手";

// The same two frames per file, saved as ID3v2.3 (the version the column writes).
const char* const kMutagenLoop = R"(
import os, sys, time
from mutagen.id3 import ID3, TIT2, TPE1
folder = sys.argv[1]
names = sorted(n for n in os.listdir(folder) if n.endswith('.mp3'))
start = time.perf_counter()
for n in names:
    tag = ID3(os.path.join(folder, n))
    tag.add(TIT2(encoding=1, text=n[:-4]))
    tag.add(TPE1(encoding=1, text=sys.argv[2]))
    tag.save(v2_version=3)
print(time.perf_counter() - start, len(names))
)";

void CopyFolder(const fs::path& from, const fs::path& to)
{
    fs::remove_all(to);
    fs::copy(from, to);
}

// Every file shows the round's title and artist.
bool AllWritten(const std::vector<fs::path>& files)
{
    const TagEngine engine;  // no genre language loaded, as at a start
    for (const fs::path& file : files) {
        TagRecord record;
        engine.ReadId3v2(file.string(), record);
        if (record.title != Text::FromFsName(file.stem().string()) ||
            record.artist != Text::FromUtf8(kArtist)) {
            std::printf("%s: title \"%s\", artist \"%s\"\n", file.c_str(), record.title.ToUtf8().c_str(),
                        record.artist.ToUtf8().c_str());
            return false;
        }
    }
    return true;
}

std::vector<fs::path> FilesIn(const fs::path& folder)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".mp3")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// User and system CPU seconds of this process (RUSAGE_SELF) or of its ended children.
double CpuSeconds(int who)
{
    struct rusage usage {};
    getrusage(who, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The wall seconds of the run; `cpu` gets its CPU seconds.
double RunColumn(BatchServices& services, const fs::path& folder, double& cpu)
{
    TagEditSettings settings;
    settings.title = "[主名]"_t;
    settings.artist = Text::FromUtf8(kArtist);
    settings.versionFlags = {0, 1, 0};
    BatchRequest request;
    request.settings = settings;
    request.functionPanel.placeholdersChecked = true;  // the toolbar button 元符, as the template needs
    MemoryFileList list;
    const std::vector<fs::path> files = FilesIn(folder);
    list.Reserve(files.size());
    for (const fs::path& file : files)
        list.AddFsRow(folder.string(), file.filename().string());
    services.Run().taskIdle = true;
    const double cpuStart = CpuSeconds(RUSAGE_SELF);
    const auto start = std::chrono::steady_clock::now();
    RunBatch(services, request, list, BatchMode::Execute);
    const double seconds = bench::SecondsSince(start);
    cpu = CpuSeconds(RUSAGE_SELF) - cpuStart;
    for (int row = 0; row < list.RowCount(); ++row)
        if (list.CellText(row, kColumnPreview) != "√"_t) {
            std::printf("row %d of the column's run is not done\n", row);
            return -1;
        }
    services.History().Clear();
    return seconds;
}

struct Spread {
    double min, median, max;
};

Spread SpreadOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return {values.front(), values[values.size() / 2], values.back()};
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int rounds = std::max(1, argc > 2 ? std::atoi(argv[2]) : 5);
    const QString python = bench::MutagenPython();
    if (python.isEmpty()) {
        std::printf("python3 with mutagen is not installed; nothing timed\n");
        return 1;
    }
    std::string pattern =
        (fs::exists("/dev/shm") ? "/dev/shm" : "/tmp") + std::string("/zb-tags-write-XXXXXX");
    if (!mkdtemp(pattern.data()))
        return 1;
    const fs::path dir = pattern;
    const fs::path master = dir / "master", ours = dir / "ours", theirs = dir / "theirs";
    fs::create_directory(master);
    const std::string audio = bench::EncodeToneMp3(dir);
    if (audio.empty()) {
        std::printf("sox and lame are needed to make the samples; nothing timed\n");
        fs::remove_all(dir);
        return 1;
    }
    bench::WriteTaggedMp3s(master, audio, count);

    // The placeholder store as the program's start loads it (the defaults of an empty ini).
    ConfigStore config;
    config.Open(Text("unused.ini"), 1);
    BatchServices services;
    PersistPlaceholderStore(services.Placeholders(), config, 0);
    std::vector<double> column, process, loop, processRatios, loopRatios, cpuRatios;
    int status = 0;
    for (int round = 0; round < rounds && status == 0; ++round) {
        CopyFolder(master, ours);
        CopyFolder(master, theirs);
        double oursCpu = 0;
        const double oursSeconds = RunColumn(services, ours, oursCpu);
        if (oursSeconds < 0 || !AllWritten(FilesIn(ours))) {
            status = 1;
            break;
        }
        const double childCpuStart = CpuSeconds(RUSAGE_CHILDREN);
        const auto start = std::chrono::steady_clock::now();
        const std::string out = bench::ProgramOutput(
            python, {QStringLiteral("-c"), QString::fromUtf8(kMutagenLoop),
                     QString::fromStdString(theirs.string()), QString::fromUtf8(kArtist)});
        const double processSeconds = bench::SecondsSince(start);
        const double theirsCpu = CpuSeconds(RUSAGE_CHILDREN) - childCpuStart;
        if (out.empty() || !AllWritten(FilesIn(theirs))) {
            std::printf("mutagen's loop failed\n");
            status = 1;
            break;
        }
        column.push_back(oursSeconds);
        process.push_back(processSeconds);
        loop.push_back(std::atof(out.c_str()));
        processRatios.push_back(oursSeconds / processSeconds);
        loopRatios.push_back(oursSeconds / loop.back());
        cpuRatios.push_back(oursCpu / theirsCpu);
        std::printf(
            "round %d: column %.3f s (CPU %.3f s), mutagen process %.3f s (CPU %.3f s, loop %.3f s)\n",
            round + 1, oursSeconds, oursCpu, processSeconds, theirsCpu, loop.back());
        std::fflush(stdout);
    }
    if (status == 0) {
        const Spread c = SpreadOf(column), p = SpreadOf(process), l = SpreadOf(loop);
        const Spread rp = SpreadOf(processRatios), rl = SpreadOf(loopRatios), rc = SpreadOf(cpuRatios);
        std::printf("%d MP3 files, title and artist into ID3v2, %d rounds (min / median / max)\n", count,
                    rounds);
        std::printf("column 曲目x     %.3f / %.3f / %.3f s\n", c.min, c.median, c.max);
        std::printf("mutagen process %.3f / %.3f / %.3f s\n", p.min, p.median, p.max);
        std::printf("mutagen loop    %.3f / %.3f / %.3f s\n", l.min, l.median, l.max);
        std::printf("ratio column / mutagen process %.3f / %.3f / %.3f\n", rp.min, rp.median, rp.max);
        std::printf("ratio column / mutagen loop    %.3f / %.3f / %.3f\n", rl.min, rl.median, rl.max);
        std::printf("ratio of CPU seconds           %.3f / %.3f / %.3f (column / mutagen process)\n", rc.min,
                    rc.median, rc.max);
    }
    fs::remove_all(dir);
    return status;
}
