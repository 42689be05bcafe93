#pragma once
// MP3 files for the tag benchmarks: one short tone encoded once (sox and lame), then written many
// times, each copy behind an ID3v2 tag of its own.

#include "tags/id3v2/Id3v2TagBuilder.h"

#include "tags/TagEngine.h"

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

namespace bench {

inline bool HasTool(const char* tool)
{
    return !QStandardPaths::findExecutable(QString::fromUtf8(tool)).isEmpty();
}

// The standard output of a program that ended well; empty otherwise.
inline std::string ProgramOutput(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(600000) || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput().toStdString();
}

// The distribution's interpreter, which its mutagen package serves; empty without mutagen.
inline QString MutagenPython()
{
    for (const char* candidate : {"/usr/bin/python3", "python3"})
        if (QProcess::execute(QString::fromUtf8(candidate),
                              {QStringLiteral("-c"), QStringLiteral("import mutagen")}) == 0)
            return QString::fromUtf8(candidate);
    return {};
}

// Half a second of a 440 Hz tone as VBR MPEG audio without a tag; empty when sox or lame is
// missing or fails. Scratch files go into `dir`.
inline std::string EncodeToneMp3(const std::filesystem::path& dir)
{
    if (!HasTool("sox") || !HasTool("lame"))
        return {};
    const QString wav = QString::fromStdString((dir / "tone.wav").string());
    const QString mp3 = QString::fromStdString((dir / "tone.mp3.raw").string());
    ProgramOutput(QStringLiteral("sox"),
                  {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("44100"), QStringLiteral("-c"),
                   QStringLiteral("2"), wav, QStringLiteral("synth"), QStringLiteral("0.5"),
                   QStringLiteral("sine"), QStringLiteral("440")});
    ProgramOutput(QStringLiteral("lame"),
                  {QStringLiteral("--quiet"), QStringLiteral("-V"), QStringLiteral("5"), wav, mp3});
    std::ifstream in(mp3.toStdString(), std::ios::binary);
    std::string audio{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::error_code ignored;
    std::filesystem::remove(wav.toStdString(), ignored);
    std::filesystem::remove(mp3.toStdString(), ignored);
    return audio;
}

// `count` files song<i>.mp3 of the audio, each behind a tag of its own.
inline std::vector<std::filesystem::path> WriteTaggedMp3s(const std::filesystem::path& dir,
                                                          const std::string& audio, int count)
{
    std::vector<std::filesystem::path> files;
    for (int i = 0; i < count; ++i) {
        TagRecord record;
        record.title = Text::FromBytes("Song " + std::to_string(i));
        record.artist = (i % 2 ? "歌手"_t : Text("Artist ")) + Text::FromBytes(std::to_string(i % 37));
        record.album = Text::FromBytes("Album " + std::to_string(i % 101));
        record.track = Text::FromBytes(std::to_string(i % 20 + 1));
        record.year = Text::FromBytes(std::to_string(1980 + i % 40));
        record.comment = i % 3 ? "备注"_t : Text("comment");
        const auto tag = tags::id3v2::BuildTag(record, {});
        const std::filesystem::path path = dir / ("song" + std::to_string(i) + ".mp3");
        std::ofstream out(path, std::ios::binary);
        out << *tag << audio;
        files.push_back(path);
    }
    return files;
}

// Runs `read` (path, record) over every path once and returns the seconds it took; `checksum`
// grows by what was read, so nothing is optimised away.
template <typename Read>
double TimeReads(const std::vector<std::string>& paths, Read read, std::size_t& checksum)
{
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& path : paths) {
        TagRecord record;
        read(path, record);
        checksum +=
            record.title.size() + record.artist.size() + record.duration.size() + record.bitrate.size();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// What mutagen's loop over the files of `dir` whose names end in `extension` takes, timed inside
// Python (its start-up left out): the seconds, and the CPU seconds of the process; -1 when it cannot
// run. `module` and `reader` name what mutagen reads with (say "mutagen.apev2", "APEv2"); `use` is
// a Python expression over the object `f` whose length is summed, so every value is really read.
struct MutagenTimes {
    double seconds = -1;
    double cpuSeconds = -1;
};

inline MutagenTimes MutagenReadTimes(const QString& python, const char* module, const char* reader,
                                     const char* use, const std::filesystem::path& dir, const char* extension)
{
    const QString script = QStringLiteral(R"(
import os, sys, time
from %1 import %2
folder = sys.argv[1]
names = sorted(n for n in os.listdir(folder) if n.endswith('%4'))
start = time.perf_counter()
cpu = time.process_time()
total = 0
for n in names:
    f = %2(os.path.join(folder, n))
    total += len(%3)
print(time.perf_counter() - start, time.process_time() - cpu, len(names))
)")
                               .arg(QString::fromUtf8(module), QString::fromUtf8(reader),
                                    QString::fromUtf8(use), QString::fromUtf8(extension));
    const std::string result =
        ProgramOutput(python, {QStringLiteral("-c"), script, QString::fromStdString(dir.string())});
    MutagenTimes times;
    if (result.empty())
        return times;
    char* rest = nullptr;
    times.seconds = std::strtod(result.c_str(), &rest);
    times.cpuSeconds = std::strtod(rest, nullptr);
    return times;
}

}  // namespace bench
