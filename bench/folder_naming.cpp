// Times how a folder's naming is found over folders of 100,000 names: a folder of GBK names (the
// scan reads every name, as no name read as UTF-8 on strong evidence stops it), a folder of UTF-8
// names with one stray GBK name, and one without; each as a whole scan in memory, read from disk, and
// as a path's name asks for it (NamingForName: an open name, a name read as UTF-8 on weak evidence).
// Plain timing program: bench_folder_naming [names] (a folder of its own under the working folder)

#include "BestOfThree.h"
#include "core/files/FolderNaming.h"
#include "core/text/FsNameText.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Two GB2312 characters by number, in GBK bytes: every pair of rows B0-F7, so that some names are
// valid UTF-8 too and the reading rule weighs them.
std::string GbkPair(std::size_t n)
{
    const auto ch = [](std::size_t k) {
        return std::string{static_cast<char>(0xB0 + k % 72), static_cast<char>(0xA1 + (k / 72) % 94)};
    };
    return ch(n * 7919) + ch(n * 104729 + 13);
}

std::vector<std::string> GbkNames(std::size_t count)
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < count; ++i)
        names.push_back(GbkPair(i) + "_" + std::to_string(i) + ".txt");
    return names;
}

std::vector<std::string> Utf8Names(std::size_t count, bool strayGbk)
{
    const char* const words[] = {"报告", "Москва", "café", "Ελλάδα", "файл", "照片", "naïve", "дом"};
    std::vector<std::string> names;
    for (std::size_t i = 0; i < count; ++i)
        names.push_back(std::string(words[i % std::size(words)]) + "_" + std::to_string(i) + ".txt");
    if (strayGbk)
        names[count / 2] = "\xB2\xE2\xCA\xD4.txt";  // 测试.txt in GBK
    return names;
}

void Fill(const fs::path& folder, const std::vector<std::string>& names)
{
    fs::create_directories(folder);
    for (const std::string& name : names)
        std::ofstream(folder / name);
}

}  // namespace

int main(int argc, char** argv)
{
    const std::size_t count = argc > 1 ? static_cast<std::size_t>(std::atol(argv[1])) : 100000;
    const fs::path base = fs::current_path() / "bench_folder_naming.data";
    fs::remove_all(base);
    struct Folder {
        const char* label;
        std::vector<std::string> names;
    };
    const Folder folders[] = {
        {"GBK names", GbkNames(count)},
        {"UTF-8 names, one stray GBK name", Utf8Names(count, true)},
        {"UTF-8 names", Utf8Names(count, false)},
    };
    const std::string openName = "\xD2\xBD\xD2\xA9.txt";  // 医药 in GBK: "ҽҩ", left open
    const std::string weakName = "\xD0\xA1\xD0\xB4.txt";  // 小写 in GBK: "Сд", a word of two letters
    std::printf("%-34s %10s %10s %12s %12s\n", "folder", "scan (s)", "read (s)", "open name", "weak name");
    for (const Folder& folder : folders) {
        const fs::path path = base / std::to_string(&folder - folders);
        Fill(path, folder.names);
        FolderNaming naming = FolderNaming::Utf8;
        const double scan = BestOfThreeSeconds([&] {
            FolderNamingScan s;
            for (const std::string& name : folder.names)
                s.Add(name);
            naming = s.Result();
        });
        const double read = BestOfThreeSeconds([&] { naming = ReadFolderNaming(path.string()); });
        const double open = BestOfThreeSeconds([&] { NamingForName(path.string(), openName); });
        const double weak = BestOfThreeSeconds([&] { NamingForName(path.string(), weakName); });
        std::printf("%-34s %10.4f %10.4f %12.4f %12.4f  naming %d\n", folder.label, scan, read, open, weak,
                    static_cast<int>(naming));
    }
    fs::remove_all(base);
    return 0;
}
