// Tag reading with the tag engine.
//
//     bench_tags_read FOLDER
//         Reads the ID3v2 tag and the MPEG stream information of every .mp3 file of FOLDER, in
//         name order, as the tag placeholders do (the table of scripts/bench.sh). The names are
//         listed first; only the reading is timed. Prints one line:
//         seconds=<s> files=<n> checksum=<n>
//
//     bench_tags_read --formats [file count, 10000] [seconds of audio a FLAC or Ogg file, 0.5] [rounds, 5]
//         Makes `count` files of each kind (MP3 with ID3v2, MP3 with APEv2 behind ID3v2 and before
//         ID3v1, FLAC, Ogg Vorbis) in a scratch folder and times the engine against mutagen reading
//         the same files, taking turns each round (mutagen's loop timed inside Python), and prints
//         the min, median and max of the round ratios. For FLAC and Ogg it also times a preview of
//         the 曲目 column over the folder's files loaded into a list, as the program runs it (the
//         tags read ahead by worker threads), against the same mutagen loop, and the CPU time of all
//         its threads against mutagen's. Needs sox, lame, flac and oggenc, and python3 with mutagen.
#include "BenchKit.h"
#include "Mp3Fixture.h"
#include "batch/run/RunBatch.h"
#include "core/RunState.h"
#include "tags/TagEngine.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

int ReadFolder(const char* folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".mp3")
            names.push_back(entry.path().string());
    std::sort(names.begin(), names.end());

    const TagEngine engine;  // no genre language loaded, as at a start
    std::size_t checksum = 0;
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& path : names) {
        TagRecord record;
        engine.ReadId3v2AndMpegInfo(path, record);
        checksum += record.title.size() + record.duration.size() + record.bitrate.size();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("seconds=%.6f files=%zu checksum=%zu\n", seconds, names.size(), checksum);
    return checksum > 0 ? 0 : 1;
}

// A tone of the given seconds, tagged as a tagger would leave it, encoded by the format's own tool.
std::string EncodeVorbisCommentSample(const fs::path& dir, const std::string& extension,
                                      const QString& seconds)
{
    const QString wav = QString::fromStdString((dir / "tone.wav").string());
    const QString out = QString::fromStdString((dir / ("sample." + extension)).string());
    bench::ProgramOutput(
        QStringLiteral("sox"),
        {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("44100"), QStringLiteral("-c"),
         QStringLiteral("2"), QStringLiteral("-b"), QStringLiteral("16"), wav, QStringLiteral("synth"),
         seconds, QStringLiteral("sine"), QStringLiteral("440")});
    const bool flac = extension == "flac";
    QStringList args = {QStringLiteral("-o"), out};
    for (const char* tag : {"TITLE=Song", "ARTIST=歌手", "ALBUM=Album", "DATE=2001", "TRACKNUMBER=3",
                            "GENRE=Pop", "COMMENT=备注", "ALBUMARTIST=Band"})
        args << (flac ? QStringLiteral("-T") : QStringLiteral("-c")) << QString::fromUtf8(tag);
    if (flac)
        args << QStringLiteral("-s") << QStringLiteral("-f");
    else
        args << QStringLiteral("-Q");
    args << wav;
    bench::ProgramOutput(flac ? QStringLiteral("flac") : QStringLiteral("oggenc"), args);
    std::ifstream in(out.toStdString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One kind of file: how the samples are made, how the engine reads them, how mutagen does.
struct Format {
    const char* name;
    const char* extension;
    std::function<std::vector<std::string>(const fs::path& folder, int count, const QString& seconds)> make;
    std::function<void(const TagEngine&, const std::string&, TagRecord&)> read;
    const char* mutagenModule;
    const char* mutagenReader;
    const char* mutagenUse;
    bool timesPreview;  // a 曲目 preview of the files is timed too
};

std::vector<std::string> Paths(const std::vector<fs::path>& files)
{
    std::vector<std::string> paths;
    for (const auto& file : files)
        paths.push_back(file.string());
    return paths;
}

std::vector<std::string> MakeMp3s(const fs::path& folder, int count, bool withApe)
{
    const std::string audio = bench::EncodeToneMp3(folder);
    if (audio.empty())
        return {};
    std::vector<std::string> paths = Paths(bench::WriteTaggedMp3s(folder, audio, count));
    if (!withApe)
        return paths;
    // Each file gets an ID3v1 block and an APEv2 tag with the ID3v2 tag's texts.
    const TagEngine engine;  // no genre language loaded, as at a start
    for (const std::string& path : paths) {
        TagRecord record;
        engine.ReadId3v2(path, record);
        engine.WriteId3v1(path, record);
        if (!engine.WriteApe(path, record))
            return {};
    }
    return paths;
}

std::vector<std::string> MakeCopies(const fs::path& folder, const std::string& extension, int count,
                                    const QString& seconds)
{
    const std::string sample = EncodeVorbisCommentSample(folder, extension, seconds);
    if (sample.empty())
        return {};
    std::vector<std::string> paths;
    for (int i = 0; i < count; ++i) {
        const fs::path path = folder / ("song" + std::to_string(i) + "." + extension);
        std::ofstream(path, std::ios::binary) << sample;
        paths.push_back(path.string());
    }
    return paths;
}

const Format kFormats[] = {
    {"MP3 (ID3v2 + MPEG information)", "mp3",
     [](const fs::path& f, int n, const QString&) { return MakeMp3s(f, n, false); },
     [](const TagEngine& e, const std::string& p, TagRecord& r) {
         e.ReadId3v2(p, r);
         e.ReadMpegInfo(p, r);
     },
     "mutagen.mp3", "MP3", "str(f.get('TIT2', '')) + str(f.info.length) + str(f.info.bitrate)", false},
    {"MP3 (APEv2)", "mp3", [](const fs::path& f, int n, const QString&) { return MakeMp3s(f, n, true); },
     [](const TagEngine& e, const std::string& p, TagRecord& r) { e.ReadApe(p, r); }, "mutagen.apev2",
     "APEv2", "str(f.get('Title', '')) + str(f.get('Artist', ''))", false},
    {"FLAC", "flac", [](const fs::path& f, int n, const QString& s) { return MakeCopies(f, "flac", n, s); },
     [](const TagEngine& e, const std::string& p, TagRecord& r) { e.ReadFlac(p, r); }, "mutagen.flac", "FLAC",
     "f.get('TITLE', [''])[0] + str(f.info.length) + str(f.info.sample_rate)", true},
    {"Ogg Vorbis", "ogg",
     [](const fs::path& f, int n, const QString& s) { return MakeCopies(f, "ogg", n, s); },
     [](const TagEngine& e, const std::string& p, TagRecord& r) { e.ReadOgg(p, r); }, "mutagen.oggvorbis",
     "OggVorbis", "f.get('TITLE', [''])[0] + str(f.info.length) + str(f.info.sample_rate)", true},
};

// "min / median / max" with the given digits after the point.
std::string Spread(std::vector<double> values, int digits)
{
    std::sort(values.begin(), values.end());
    char text[128];
    std::snprintf(text, sizeof text, "%.*f / %.*f / %.*f", digits, values.front(), digits,
                  values[values.size() / 2], digits, values.back());
    return text;
}

// A preview of the 曲目 column over the rows of the model: the seconds, the CPU seconds of all
// threads, and the rows it named (the preview shows a name other than the row's).
struct PreviewTimes {
    double seconds = 0;
    double cpuSeconds = 0;
    int named = 0;
};

// The rows whose names end in `suffix`: the files mutagen reads too (the copies and their sample).
int RowsEndingIn(const FileListModel& model, const std::string& suffix)
{
    int rows = 0;
    for (int row = 0; row < model.RowCount(); ++row) {
        const std::string name = model.CellText(row, kColumnName).bytes();
        rows += name.size() > suffix.size() &&
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
    }
    return rows;
}

PreviewTimes TimeTagPreview(BatchServices& services, FileListModel& model)
{
    BatchRequest request;
    request.settings = TagRenameSettings{.templateText = "<歌手>-<歌名>"_t};
    PreviewTimes times;
    const double cpuStart = bench::ProcessCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    RunBatch(services, request, model, BatchMode::Preview);
    times.seconds = bench::SecondsSince(start);
    times.cpuSeconds = bench::ProcessCpuSeconds() - cpuStart;
    for (int row = 0; row < model.RowCount(); ++row) {
        const Text preview = model.CellText(row, kColumnPreview);
        times.named += !preview.empty() && preview != model.CellText(row, kColumnName);
    }
    return times;
}

int CompareFormats(int count, const QString& seconds, int rounds)
{
    for (const char* tool : {"sox", "lame", "flac", "oggenc"})
        if (!bench::HasTool(tool)) {
            std::printf("%s is needed to make the samples; nothing timed\n", tool);
            return 0;
        }
    const QString python = bench::MutagenPython();
    if (python.isEmpty()) {
        std::printf("python3 with mutagen is not installed; nothing timed\n");
        return 0;
    }
    char pattern[] = "/tmp/zb-tags-bench-XXXXXX";
    if (!mkdtemp(pattern))
        return 1;
    const fs::path dir = pattern;
    const TagEngine engine;  // no genre language loaded, as at a start
    std::size_t checksum = 0;
    int status = 0;
    std::printf("%d files of each kind, %d rounds; min / median / max\n", count, rounds);
    for (std::size_t i = 0; i < std::size(kFormats); ++i) {
        const Format& format = kFormats[i];
        const fs::path folder = dir / std::to_string(i);
        fs::create_directory(folder);
        const std::vector<std::string> paths = format.make(folder, count, seconds);
        if (paths.empty()) {
            std::printf("the %s sample could not be made\n", format.name);
            status = 1;
            continue;
        }
        const auto read = [&](const std::string& path, TagRecord& record) {
            format.read(engine, path, record);
        };
        bench::TimeReads(paths, read, checksum);  // the page cache warmed for both
        FileListModel model;
        BatchServices services;
        services.Run().taskIdle = true;
        if (format.timesPreview) {
            ListLoader loader(model, services.Run());
            bench::LoadFolder(folder.string(), loader);
            TimeTagPreview(services, model);  // warms what a first run sets up
        }
        const std::string extension = std::string(".") + format.extension;
        std::vector<double> ours, theirs, ratios, previews, previewRatios, cpuRatios;
        int named = 0;
        for (int round = 0; round < rounds; ++round) {
            ours.push_back(bench::TimeReads(paths, read, checksum));
            const bench::MutagenTimes mutagen =
                bench::MutagenReadTimes(python, format.mutagenModule, format.mutagenReader, format.mutagenUse,
                                        folder, extension.c_str());
            if (mutagen.seconds <= 0) {
                std::printf("mutagen's loop failed on %s\n", format.name);
                return 1;
            }
            theirs.push_back(mutagen.seconds);
            ratios.push_back(ours.back() / theirs.back());
            if (format.timesPreview) {
                const PreviewTimes preview = TimeTagPreview(services, model);
                named = preview.named;
                previews.push_back(preview.seconds);
                previewRatios.push_back(preview.seconds / mutagen.seconds);
                cpuRatios.push_back(preview.cpuSeconds / mutagen.cpuSeconds);
            }
        }
        std::printf("%s:\n  tag engine %s s\n  mutagen    %s s\n  ratio      %s (tag engine / mutagen)\n",
                    format.name, Spread(ours, 3).c_str(), Spread(theirs, 3).c_str(),
                    Spread(ratios, 4).c_str());
        if (format.timesPreview) {
            std::printf(
                "  曲目 preview %s s, %d of %d files named\n  ratio      %s (preview / mutagen)\n"
                "  CPU ratio  %s (all threads of the preview / mutagen)\n",
                Spread(previews, 3).c_str(), named, RowsEndingIn(model, extension),
                Spread(previewRatios, 4).c_str(), Spread(cpuRatios, 4).c_str());
            if (named != RowsEndingIn(model, extension))
                status = 1;
        }
        std::fflush(stdout);
        fs::remove_all(folder);
    }
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    return checksum == 0 ? 1 : status;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--formats") == 0) {
        // The list loader and the batch run need an application object and a message host.
        QCoreApplication app(argc, argv);
        bench::QuietHost host;
        InstallUiHost(&host);
        const int status = CompareFormats(argc > 2 ? std::atoi(argv[2]) : 10000,
                                          QString::fromUtf8(argc > 3 ? argv[3] : "0.5"),
                                          std::max(1, argc > 4 ? std::atoi(argv[4]) : 5));
        InstallUiHost(nullptr);
        return status;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_tags_read FOLDER | --formats [count] [seconds] [rounds]\n");
        return 2;
    }
    return ReadFolder(argv[1]);
}
