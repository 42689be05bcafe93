// The physical limit of a batch rename: a plain loop of rename(2) calls. Every name in FOLDER that
// begins with FROM gets TO in place of that beginning. The names are read first; only the loop is
// timed. Prints one line: seconds=<loop> renamed=<count> cpu_seconds=<the loop's CPU time>
//
//     bench_rename_loop FOLDER FROM TO

#include <dirent.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_rename_loop FOLDER FROM TO\n");
        return 2;
    }
    const std::string folder = argv[1];
    const std::string from = argv[2];
    const std::string to = argv[3];
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return 1;
    while (const dirent* entry = readdir(dir))
        if (std::strncmp(entry->d_name, from.c_str(), from.size()) == 0)
            names.emplace_back(entry->d_name);
    closedir(dir);

    int renamed = 0;
    timespec cpuStart{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpuStart);
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& name : names) {
        const std::string oldPath = folder + "/" + name;
        const std::string newPath = folder + "/" + to + name.substr(from.size());
        renamed += std::rename(oldPath.c_str(), newPath.c_str()) == 0;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    timespec cpuEnd{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpuEnd);
    const double cpu = static_cast<double>(cpuEnd.tv_sec - cpuStart.tv_sec) +
                       static_cast<double>(cpuEnd.tv_nsec - cpuStart.tv_nsec) / 1e9;
    std::printf("seconds=%.6f renamed=%d cpu_seconds=%.6f\n", seconds, renamed, cpu);
    return renamed == static_cast<int>(names.size()) ? 0 : 1;
}
