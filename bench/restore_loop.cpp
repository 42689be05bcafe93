// The peer of 文本's undo in scripts/bench-fileops.sh: a plain loop that puts back saved copies of
// the files of a folder with their times, as a user's script would. The bytes and times of every
// file are read first (not timed, as undo holds the old bytes in memory); the loop, timed, writes
// each file's bytes back over it (open with O_TRUNC, write, close) and sets its modified and access
// times with utimensat. Prints "seconds=<s> cpu=<s> faults=<n> files=<n>"; fails when a call fails.
//
//     bench_restore_loop FOLDER

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Saved {
    std::string path;
    std::string bytes;
    timespec times[2];
};

double CpuSeconds()
{
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    return static_cast<double>(cpu.tv_sec) + static_cast<double>(cpu.tv_nsec) / 1e9;
}

long MinorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_restore_loop FOLDER\n");
        return 2;
    }
    DIR* dir = opendir(argv[1]);
    if (!dir)
        return 1;
    std::vector<Saved> saved;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_type != DT_REG)
            continue;
        Saved file;
        file.path = std::string(argv[1]) + "/" + entry->d_name;
        std::ifstream in(file.path, std::ios::binary);
        file.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        struct stat st {};
        if (stat(file.path.c_str(), &st) != 0)
            return 1;
        file.times[0] = st.st_atim;
        file.times[1] = st.st_mtim;
        saved.push_back(std::move(file));
    }
    closedir(dir);

    const long faultsBefore = MinorFaults();
    const double cpuBefore = CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    int failed = 0;
    for (const Saved& file : saved) {
        const int fd = open(file.path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd < 0) {
            ++failed;
            continue;
        }
        failed += write(fd, file.bytes.data(), file.bytes.size()) != static_cast<ssize_t>(file.bytes.size());
        failed += close(fd) != 0;
        failed += utimensat(AT_FDCWD, file.path.c_str(), file.times, 0) != 0;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("seconds=%.6f cpu=%.6f faults=%ld files=%zu\n", seconds, CpuSeconds() - cpuBefore,
                MinorFaults() - faultsBefore, saved.size());
    return failed == 0 ? 0 : 1;
}
