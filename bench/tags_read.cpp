// Times reading the ID3v2 tag and the MPEG stream information of 10,000 small MP3 files with the
// tag engine, against mutagen reading the same files in the same run.
//
//     bench_tags_read [file count]
//
// Needs sox and lame to make the sample, and python3 with mutagen for the comparison.
#include "Mp3Fixture.h"
#include "tags/TagEngine.h"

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
    if (!bench::HasTool("sox") || !bench::HasTool("lame")) {
        std::printf("sox and lame are needed to make the sample; nothing timed\n");
        return 0;
    }
    char pattern[] = "/tmp/zb-tags-bench-XXXXXX";
    if (!mkdtemp(pattern))
        return 1;
    const fs::path dir = pattern;
    const std::string audio = bench::EncodeToneMp3(dir);
    if (audio.empty()) {
        std::printf("the sample could not be encoded\n");
        return 1;
    }

    const auto files = bench::WriteTaggedMp3s(dir, audio, count);
    std::vector<Text> paths;
    for (const auto& f : files)
        paths.push_back(Text::FromFsName(f.string()));

    std::size_t checksum = 0;
    TimeEngine(paths, checksum);  // warms the page cache for both readers
    const double ours = TimeEngine(paths, checksum);
    std::printf("tag engine: %d files in %.3f s (%.1f us a file)\n", count, ours, ours * 1e6 / count);

    const QString python = bench::MutagenPython();
    if (python.isEmpty()) {
        std::printf("python3 with mutagen is not installed; no comparison\n");
    } else {
        const std::string result = bench::ProgramOutput(
            python,
            {QStringLiteral("-c"), QString::fromUtf8(kMutagenScript), QString::fromStdString(dir.string())});
        const double theirs = std::atof(result.c_str());
        std::printf("mutagen:    %d files in %.3f s (%.1f us a file)\n", count, theirs, theirs * 1e6 / count);
        if (ours > 0)
            std::printf("ratio:      %.1f times faster\n", theirs / ours);
    }
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    return checksum == 0;
}
