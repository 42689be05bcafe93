// Times reading the APEv2 tag of 10,000 small MP3 files (behind an ID3v2 tag, before an ID3v1
// block) with the tag engine, against mutagen reading the same tags in the same run.
//
//     bench_tags_read_ape [file count]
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
    char pattern[] = "/tmp/zb-ape-bench-XXXXXX";
    if (!mkdtemp(pattern))
        return 1;
    const fs::path dir = pattern;
    const std::string audio = bench::EncodeToneMp3(dir);
    if (audio.empty()) {
        std::printf("sox and lame are needed to make the sample; nothing timed\n");
        return 0;
    }

    // Each file gets an ID3v1 block and an APEv2 tag with the ID3v2 tag's texts.
    const TagEngine& engine = TagEngineObject();
    std::vector<std::string> paths;
    for (const auto& file : bench::WriteTaggedMp3s(dir, audio, count)) {
        const std::string path = file.string();
        TagRecord record;
        engine.ReadId3v2(path, record);
        engine.WriteId3v1(path, record);
        if (!engine.WriteApe(path, record)) {
            std::printf("the sample could not be tagged\n");
            return 1;
        }
        paths.push_back(path);
    }

    std::size_t checksum = 0;
    const double ours = bench::TimeReads(
        paths, [&](const std::string& path, TagRecord& record) { engine.ReadApe(path, record); }, checksum);
    bench::CompareWithMutagen("mutagen.apev2", "APEv2", "str(f.get('Title', '')) + str(f.get('Artist', ''))",
                              dir, ours, count);
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    return checksum == 0;
}
