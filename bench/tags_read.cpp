// Times reading the ID3v2 tag and the MPEG stream information of 10,000 small MP3 files with the
// tag engine, against mutagen reading the same files in the same run.
//
//     bench_tags_read [file count]
//
// Needs sox and lame to make the sample, and python3 with mutagen for the comparison.
#include "tags/TagEngine.h"
#include "tags/id3v2/Id3v2TagBuilder.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string Output(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(600000) || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput().toStdString();
}

bool Has(const char* tool)
{
    return !QStandardPaths::findExecutable(QString::fromUtf8(tool)).isEmpty();
}

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Ten thousand files of one encoded sample, each behind a tag of its own.
std::vector<fs::path> MakeFiles(const fs::path& dir, const std::string& audio, int count)
{
    std::vector<fs::path> files;
    for (int i = 0; i < count; ++i) {
        TagRecord record;
        record.title = Text::FromBytes("Song " + std::to_string(i));
        record.artist = (i % 2 ? "歌手"_t : Text("Artist ")) + Text::FromBytes(std::to_string(i % 37));
        record.album = Text::FromBytes("Album " + std::to_string(i % 101));
        record.track = Text::FromBytes(std::to_string(i % 20 + 1));
        record.year = Text::FromBytes(std::to_string(1980 + i % 40));
        record.comment = i % 3 ? "备注"_t : Text("comment");
        const auto tag = tags::id3v2::BuildTag(record, {});
        const fs::path path = dir / ("song" + std::to_string(i) + ".mp3");
        std::ofstream out(path, std::ios::binary);
        out << *tag << audio;
        files.push_back(path);
    }
    return files;
}

double TimeEngine(const std::vector<Text>& paths, std::size_t& checksum)
{
    const TagEngine& engine = TagEngineObject();
    const auto start = std::chrono::steady_clock::now();
    for (const Text& path : paths) {
        TagRecord record;
        engine.ReadId3v2(path, record);
        engine.ReadMpegInfo(path, record);
        checksum += record.title.size() + record.duration.size() + record.bitrate.size();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

const char* kMutagenScript = R"(
import os, sys, time
from mutagen.mp3 import MP3
folder = sys.argv[1]
names = sorted(n for n in os.listdir(folder) if n.endswith('.mp3'))
start = time.perf_counter()
total = 0
for n in names:
    f = MP3(os.path.join(folder, n))
    total += len(str(f.get('TIT2', ''))) + int(f.info.length * 1000) + f.info.bitrate
print(time.perf_counter() - start, len(names))
)";

}  // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
    if (!Has("sox") || !Has("lame")) {
        std::printf("sox and lame are needed to make the sample; nothing timed\n");
        return 0;
    }
    char pattern[] = "/tmp/zb-tags-bench-XXXXXX";
    if (!mkdtemp(pattern))
        return 1;
    const fs::path dir = pattern;
    const QString wav = QString::fromStdString((dir / "tone.wav").string());
    const QString mp3 = QString::fromStdString((dir / "tone.mp3.raw").string());
    Output(QStringLiteral("sox"), {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("44100"),
                                   QStringLiteral("-c"), QStringLiteral("2"), wav, QStringLiteral("synth"),
                                   QStringLiteral("0.5"), QStringLiteral("sine"), QStringLiteral("440")});
    Output(QStringLiteral("lame"),
           {QStringLiteral("--quiet"), QStringLiteral("-V"), QStringLiteral("5"), wav, mp3});
    const std::string audio = ReadAll(mp3.toStdString());
    if (audio.empty()) {
        std::printf("the sample could not be encoded\n");
        return 1;
    }

    const auto files = MakeFiles(dir, audio, count);
    std::vector<Text> paths;
    for (const auto& f : files)
        paths.push_back(Text::FromFsName(f.string()));

    std::size_t checksum = 0;
    TimeEngine(paths, checksum);  // warms the page cache for both readers
    const double ours = TimeEngine(paths, checksum);
    std::printf("tag engine: %d files in %.3f s (%.1f us a file)\n", count, ours, ours * 1e6 / count);

    QString python;  // the distribution's interpreter is the one its mutagen package serves
    for (const char* candidate : {"/usr/bin/python3", "python3"})
        if (QProcess::execute(QString::fromUtf8(candidate),
                              {QStringLiteral("-c"), QStringLiteral("import mutagen")}) == 0) {
            python = QString::fromUtf8(candidate);
            break;
        }
    if (python.isEmpty()) {
        std::printf("python3 with mutagen is not installed; no comparison\n");
    } else {
        const std::string result = Output(python, {QStringLiteral("-c"), QString::fromUtf8(kMutagenScript),
                                                   QString::fromStdString(dir.string())});
        const double theirs = std::atof(result.c_str());
        std::printf("mutagen:    %d files in %.3f s (%.1f us a file)\n", count, theirs, theirs * 1e6 / count);
        if (ours > 0)
            std::printf("ratio:      %.1f times faster\n", theirs / ours);
    }
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    return checksum == 0;
}
