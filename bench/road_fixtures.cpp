// Makes the folders of the comparison table of scripts/bench.sh:
//
//     bench_road_fixtures list FOLDER COUNT   files "file <i>.<ext>" of a few dozen bytes each
//     bench_road_fixtures mp3 FOLDER COUNT    tagged MP3 files song<i>.mp3 (needs sox and lame)
//
// FOLDER is created; the exit status says whether every file was written.

#include "Mp3Fixture.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace fs = std::filesystem;

namespace {

bool WriteListFolder(const fs::path& folder, int count)
{
    const char* const extensions[] = {".txt",  ".jpg", ".mp3", ".doc", ".png",
                                      ".html", ".zip", ".log", "",     ".dat"};
    for (int i = 0; i < count; ++i) {
        std::ofstream out(folder / ("file " + std::to_string(i) + extensions[i % 10]));
        out << std::string(static_cast<size_t>(i % 97), 'x');
        if (!out)
            return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_road_fixtures list|mp3 FOLDER COUNT\n");
        return 2;
    }
    const fs::path folder = argv[2];
    const int count = std::atoi(argv[3]);
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
        return 1;
    if (std::strcmp(argv[1], "list") == 0)
        return WriteListFolder(folder, count) ? 0 : 1;
    const std::string audio = bench::EncodeToneMp3(folder);
    if (audio.empty()) {
        std::fprintf(stderr, "the MP3 sample could not be encoded (sox, lame)\n");
        return 1;
    }
    return static_cast<int>(bench::WriteTaggedMp3s(folder, audio, count).size()) == count ? 0 : 1;
}
