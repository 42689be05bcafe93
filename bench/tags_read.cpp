// Times reading the ID3v2 tag and the MPEG stream information of 10,000 small MP3 files with the
// tag engine, against mutagen reading the same files in the same run.
//
//     bench_tags_read [file count]
//
// Needs sox and lame to make the sample, and python3 with mutagen for the comparison.
#include "Mp3Fixture.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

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
    std::vector<std::string> paths;
    for (const auto& f : files)
        paths.push_back(f.string());

    std::size_t checksum = 0;
    const TagEngine& engine = TagEngineObject();
    const double ours = bench::TimeReads(
        paths,
        [&](const std::string& path, TagRecord& record) {
            engine.ReadId3v2(path, record);
            engine.ReadMpegInfo(path, record);
        },
        checksum);
    bench::CompareWithMutagen("mutagen.mp3", "MP3",
                              "str(f.get('TIT2', '')) + str(f.info.length) + str(f.info.bitrate)", dir, ours,
                              count);
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    return checksum == 0;
}
