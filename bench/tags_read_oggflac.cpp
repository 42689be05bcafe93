// Times reading the tags and stream information of 10,000 small FLAC and 10,000 small Ogg Vorbis
// files with the tag engine, against mutagen reading the same files in the same run.
//
//     bench_tags_read_oggflac [file count] [seconds of audio a file, 0.5 when not given]
//
// Needs sox, flac and oggenc to make the samples, and python3 with mutagen for the comparison.
#include "Mp3Fixture.h"
#include "tags/TagEngine.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Format {
    const char* extension;
    bool (TagEngine::*read)(const Text&, TagRecord&) const;
    const char* mutagenClass;
};

const Format kFormats[] = {
    {"flac", &TagEngine::ReadFlac, "mutagen.flac.FLAC"},
    {"ogg", &TagEngine::ReadOgg, "mutagen.oggvorbis.OggVorbis"},
};

// A tone of the given seconds, tagged as a tagger would leave it, encoded by the format's own tool.
std::string EncodeSample(const fs::path& dir, const char* extension, const QString& seconds)
{
    const QString wav = QString::fromStdString((dir / "tone.wav").string());
    const QString out = QString::fromStdString((dir / "sample.").string() + extension);
    bench::ProgramOutput(
        QStringLiteral("sox"),
        {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("44100"), QStringLiteral("-c"),
         QStringLiteral("2"), QStringLiteral("-b"), QStringLiteral("16"), wav, QStringLiteral("synth"),
         seconds, QStringLiteral("sine"), QStringLiteral("440")});
    QStringList tags;
    for (const char* tag : {"TITLE=Song", "ARTIST=歌手", "ALBUM=Album", "DATE=2001", "TRACKNUMBER=3",
                            "GENRE=Pop", "COMMENT=备注", "ALBUMARTIST=Band"})
        tags << (std::string(extension) == "flac" ? QStringLiteral("-T") : QStringLiteral("-c"))
             << QString::fromUtf8(tag);
    if (std::string(extension) == "flac")
        bench::ProgramOutput(QStringLiteral("flac"), QStringList{QStringLiteral("-s"), QStringLiteral("-f")} +
                                                         tags + QStringList{QStringLiteral("-o"), out, wav});
    else
        bench::ProgramOutput(QStringLiteral("oggenc"), QStringList{QStringLiteral("-Q")} + tags +
                                                           QStringList{QStringLiteral("-o"), out, wav});
    std::ifstream in(out.toStdString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

double TimeEngine(const Format& format, const std::vector<Text>& paths, std::size_t& checksum)
{
    const TagEngine& engine = TagEngineObject();
    const auto start = std::chrono::steady_clock::now();
    for (const Text& path : paths) {
        TagRecord record;
        (engine.*format.read)(path, record);
        checksum += record.title.size() + record.duration.size() + record.sampleRate.size();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

const char* kMutagenScript = R"(
import os, sys, time, importlib
module, name = sys.argv[2].rsplit('.', 1)
cls = getattr(importlib.import_module(module), name)
folder = sys.argv[1]
names = sorted(n for n in os.listdir(folder) if n.endswith(sys.argv[3]))
best = None
for round in range(3):
    start = time.perf_counter()
    total = 0
    for n in names:
        f = cls(os.path.join(folder, n))
        total += len(f.get('TITLE', [''])[0]) + int(f.info.length * 1000) + f.info.sample_rate
    elapsed = time.perf_counter() - start
    best = elapsed if best is None else min(best, elapsed)
print(best, len(names))
)";

QString MutagenPython()
{
    for (const char* candidate : {"/usr/bin/python3", "python3"})
        if (QProcess::execute(QString::fromUtf8(candidate),
                              {QStringLiteral("-c"), QStringLiteral("import mutagen")}) == 0)
            return QString::fromUtf8(candidate);
    return {};
}

}  // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
    const QString seconds = QString::fromUtf8(argc > 2 ? argv[2] : "0.5");
    for (const char* tool : {"sox", "flac", "oggenc"})
        if (!bench::HasTool(tool)) {
            std::printf("%s is needed to make the samples; nothing timed\n", tool);
            return 0;
        }
    char pattern[] = "/tmp/zb-tags-bench-XXXXXX";
    if (!mkdtemp(pattern))
        return 1;
    const fs::path dir = pattern;
    const QString python = MutagenPython();
    std::size_t checksum = 0;
    for (const Format& format : kFormats) {
        const std::string sample = EncodeSample(dir, format.extension, seconds);
        if (sample.empty()) {
            std::printf("the %s sample could not be encoded\n", format.extension);
            return 1;
        }
        const fs::path folder = dir / format.extension;
        fs::create_directory(folder);
        std::vector<Text> paths;
        for (int i = 0; i < count; ++i) {
            const fs::path path = folder / ("song" + std::to_string(i) + "." + format.extension);
            std::ofstream(path, std::ios::binary) << sample;
            paths.push_back(Text::FromFsName(path.string()));
        }
        // The best of a few rounds, on a warm page cache, for both readers.
        double ours = TimeEngine(format, paths, checksum);
        for (int round = 0; round < 4; ++round)
            ours = std::min(ours, TimeEngine(format, paths, checksum));
        std::printf("%-5s tag engine: %d files in %.3f s (%.1f us a file)\n", format.extension, count, ours,
                    ours * 1e6 / count);
        if (python.isEmpty()) {
            std::printf("python3 with mutagen is not installed; no comparison\n");
            continue;
        }
        const std::string result = bench::ProgramOutput(
            python, {QStringLiteral("-c"), QString::fromUtf8(kMutagenScript),
                     QString::fromStdString(folder.string()), QString::fromUtf8(format.mutagenClass),
                     QStringLiteral(".") + QString::fromUtf8(format.extension)});
        const double theirs = std::atof(result.c_str());
        std::printf("%-5s mutagen:    %d files in %.3f s (%.1f us a file)\n", format.extension, count, theirs,
                    theirs * 1e6 / count);
        if (ours > 0)
            std::printf("%-5s ratio:      ours take %.3f of mutagen's time\n", format.extension,
                        ours / theirs);
    }
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    return checksum == 0;
}
