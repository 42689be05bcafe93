// Times reading the tags and stream information of 10,000 small FLAC and 10,000 small Ogg Vorbis
// files with the tag engine, against mutagen reading the same files in the same run.
//
//     bench_tags_read_oggflac [file count] [seconds of audio a file, 0.5 when not given]
//
// Needs sox, flac and oggenc to make the samples, and python3 with mutagen for the comparison.
#include "Mp3Fixture.h"
#include "tags/TagEngine.h"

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
    bool (TagEngine::*read)(const std::string&, TagRecord&) const;
    const char* mutagenModule;
    const char* mutagenReader;
};

const Format kFormats[] = {
    {"flac", &TagEngine::ReadFlac, "mutagen.flac", "FLAC"},
    {"ogg", &TagEngine::ReadOgg, "mutagen.oggvorbis", "OggVorbis"},
};

// A tone of the given seconds, tagged as a tagger would leave it, encoded by the format's own tool.
std::string EncodeSample(const fs::path& dir, const std::string& extension, const QString& seconds)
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
    char pattern[] = "/tmp/zb-oggflac-bench-XXXXXX";
    if (!mkdtemp(pattern))
        return 1;
    const fs::path dir = pattern;
    const TagEngine& engine = TagEngineObject();
    std::size_t checksum = 0;
    for (const Format& format : kFormats) {
        const std::string sample = EncodeSample(dir, format.extension, seconds);
        if (sample.empty()) {
            std::printf("the %s sample could not be encoded\n", format.extension);
            return 1;
        }
        const fs::path folder = dir / format.extension;
        fs::create_directory(folder);
        std::vector<std::string> paths;
        for (int i = 0; i < count; ++i) {
            const fs::path path = folder / ("song" + std::to_string(i) + "." + format.extension);
            std::ofstream(path, std::ios::binary) << sample;
            paths.push_back(path.string());
        }
        std::printf("%s:\n", format.extension);
        const double ours = bench::TimeReads(
            paths, [&](const std::string& path, TagRecord& record) { (engine.*format.read)(path, record); },
            checksum);
        bench::CompareWithMutagen(format.mutagenModule, format.mutagenReader,
                                  "f.get('TITLE', [''])[0] + str(f.info.length) + str(f.info.sample_rate)",
                                  folder, ours, count, (std::string(".") + format.extension).c_str());
    }
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    return checksum == 0;
}
