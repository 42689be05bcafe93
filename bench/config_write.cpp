// Times 300 single-value writes into an ini of about 1 MB, each of which replaces the whole
// file on disk. Usage: bench_config_write [folder]  (default: a new folder under /tmp)
#include "core/config/ConfigStore.h"

#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    const fs::path folder = argc > 1
                                ? fs::path(argv[1])
                                : fs::temp_directory_path() / ("config_write_" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path ini = folder / "bench.ini";

    // About 1 MB: 2,000 sections of 25 keys each.
    std::string text;
    for (int s = 0; s < 2000; ++s) {
        if (s > 0)
            text += "\r\n";
        text += "[Section" + std::to_string(s) + "]";
        for (int k = 0; k < 25; ++k)
            text += "\r\nKey" + std::to_string(k) + "=value of key " + std::to_string(k);
    }
    std::ofstream(ini, std::ios::binary) << text;

    // The same writes once with the file (mode 0) and once in memory only (mode 1), to show
    // how much of the time is the disk.
    for (const int mode : {0, 1}) {
        ConfigStore store;
        if (!store.Open(Text::FromFsName(ini.string()), mode)) {
            std::fprintf(stderr, "cannot open %s\n", ini.c_str());
            return 1;
        }
        const auto start = std::chrono::steady_clock::now();
        const std::clock_t cpuStart = std::clock();  // CPU time shows the cost on a busy machine
        for (int i = 0; i < 300; ++i) {
            store.SetSection(Text::FromBytes("Section" + std::to_string(i * 7 % 2000)));
            store.SetText(Text::FromBytes("NewKey" + std::to_string(i)),
                          Text::FromBytes("new value " + std::to_string(i)));
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        std::printf("%s: ini of %zu bytes, 300 writes: %.3f s (%.2f ms per write), CPU %.3f s\n",
                    mode == 0 ? "file  " : "memory", text.size(), seconds, seconds * 1000 / 300, cpuSeconds);
        std::ofstream(ini, std::ios::binary | std::ios::trunc) << text;  // the same start for both
    }
    if (argc <= 1)
        fs::remove_all(folder);
    return 0;
}
