// Times the reading of a folder's naming (how many of its names are GBK-only, how many read as
// UTF-8 in any folder) over folders of 50,000, 100,000 and 200,000 names, to show that it is
// linear in the number of names (the time should about double from one to the next). The names
// mix ASCII ones, Chinese in GBK, Chinese and Russian in UTF-8 and GBK names that are valid UTF-8.
// Plain timing program: bench_folder_naming_scan [folder to make them in, default ./folder-naming]

#include "core/files/FolderNaming.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

const std::string kNames[] = {
    "report_2021-07.txt",
    "\xB2\xE2\xCA\xD4\xB1\xA8\xB8\xE6.doc",  // 测试报告.doc in GBK
    "中文名称.txt",
    "Москва.jpg",
    "\xC3\xAA 1.png",        // 锚 1.png in GBK, "ê 1.png" in UTF-8
    "\xCE\xB4\xD6\xAA.mp3",  // 未知.mp3 in GBK, "δ֪.mp3" in UTF-8
};

void MakeFolder(const std::filesystem::path& folder, int names)
{
    std::filesystem::create_directories(folder);
    for (int i = 0; i < names; ++i)
        std::ofstream(folder / (std::to_string(i) + "_" + kNames[i % std::size(kNames)]));
}

double Seconds(const std::string& folder, FolderNaming& naming)
{
    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        naming = ReadFolderNaming(folder);
        best =
            std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path base = argc > 1 ? argv[1] : "folder-naming";
    std::printf("%10s %12s %14s %12s %12s\n", "names", "seconds", "ns per name", "GBK-only", "UTF-8");
    for (const int names : {50000, 100000, 200000}) {
        const std::filesystem::path folder = base / std::to_string(names);
        if (!std::filesystem::exists(folder))
            MakeFolder(folder, names);
        FolderNaming naming;
        const double seconds = Seconds(folder.string(), naming);
        std::printf("%10d %12.4f %14.0f %12d %12d\n", names, seconds, seconds * 1e9 / names,
                    naming.gbkOnlyNames, naming.utf8OnlyNames);
    }
    return 0;
}
