// The peer of the column 时间 in scripts/bench-fileops.sh: a plain loop that sets the modified
// time of every file of a folder to 2020-01-01 00:00 local time with utimensat on each file's
// full path (the access time left alone). The paths are read first (not timed, as the column's list is loaded
// first); the loop is timed. Prints "seconds=<s> cpu=<s> faults=<n> files=<n>" (the CPU time and
// page faults of the loop); fails when a call fails.
//
//     bench_utimensat_loop FOLDER

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_utimensat_loop FOLDER\n");
        return 2;
    }
    DIR* dir = opendir(argv[1]);
    if (!dir)
        return 1;
    std::vector<std::string> paths;
    while (const dirent* entry = readdir(dir))
        if (entry->d_type == DT_REG)
            paths.push_back(std::string(argv[1]) + "/" + entry->d_name);
    closedir(dir);

    std::tm when{};
    when.tm_year = 2020 - 1900;
    when.tm_mday = 1;
    when.tm_isdst = -1;
    const timespec times[2] = {{0, UTIME_OMIT}, {std::mktime(&when), 0}};

    rusage usageBefore{};
    getrusage(RUSAGE_SELF, &usageBefore);
    timespec cpuBefore{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuBefore);
    const auto start = std::chrono::steady_clock::now();
    int failed = 0;
    for (const std::string& path : paths)
        failed += utimensat(AT_FDCWD, path.c_str(), times, 0) != 0;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    timespec cpuAfter{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuAfter);
    rusage usageAfter{};
    getrusage(RUSAGE_SELF, &usageAfter);
    const double cpu = static_cast<double>(cpuAfter.tv_sec - cpuBefore.tv_sec) +
                       static_cast<double>(cpuAfter.tv_nsec - cpuBefore.tv_nsec) / 1e9;
    std::printf("seconds=%.6f cpu=%.6f faults=%ld files=%zu\n", seconds, cpu,
                usageAfter.ru_minflt - usageBefore.ru_minflt, paths.size());
    return failed == 0 && !paths.empty() ? 0 : 1;
}
