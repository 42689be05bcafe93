// Reads the ID3v2 tag and the MPEG stream information of every .mp3 file of a folder with the tag
// engine, in name order, as the tag placeholders do, for the comparison table of scripts/bench.sh. The names
// are listed first; only the reading is timed. Prints one line: seconds=<s> files=<n> checksum=<n>
//
//     bench_road_tags FOLDER

#include "tags/TagEngine.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_road_tags FOLDER\n");
        return 2;
    }
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(argv[1]))
        if (entry.path().extension() == ".mp3")
            names.push_back(entry.path().string());
    std::sort(names.begin(), names.end());

    const TagEngine& engine = TagEngineObject();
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
