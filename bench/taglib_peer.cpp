// A peer in the table of scripts/bench.sh: TagLib's FileRef reading the ID3v2 tag and the MPEG
// stream information of every .mp3 file of a folder, in name order, the same work bench_tags_read
// times for the tag engine. The names are listed first; only the reading is timed. Prints one line:
//
//     seconds=<s> files=<n> checksum=<n>
//
//     bench_taglib_peer FOLDER

#include <taglib/audioproperties.h>
#include <taglib/fileref.h>
#include <taglib/tag.h>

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
        std::fprintf(stderr, "usage: bench_taglib_peer FOLDER\n");
        return 2;
    }
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(argv[1]))
        if (entry.path().extension() == ".mp3")
            names.push_back(entry.path().string());
    std::sort(names.begin(), names.end());

    std::size_t checksum = 0;
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& path : names) {
        const TagLib::FileRef file(path.c_str(), true, TagLib::AudioProperties::Average);
        if (file.isNull() || !file.tag() || !file.audioProperties())
            continue;
        checksum += file.tag()->title().size() +
                    static_cast<std::size_t>(file.audioProperties()->lengthInMilliseconds()) +
                    static_cast<std::size_t>(file.audioProperties()->bitrate());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("seconds=%.6f files=%zu checksum=%zu\n", seconds, names.size(), checksum);
    return checksum > 0 ? 0 : 1;
}
