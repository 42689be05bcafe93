// What the guard of a rewrite's last step costs (platform/rewrite/GuardedSwap.h): the time from a
// complete, synced new file to its being in the old one's place, per file, for
//   check+rename      the status compared (ctime too), then rename
//   lease+rename      a read lease, the check, a link keeping the old file, rename, the lease asked
//   check+exchange    the check, RENAME_EXCHANGE, what came out checked, the old file removed
//   lease+exchange    both: a read lease around the check and the exchange
//   SwapIntoPlace     the program's own step (lease and exchange where the file system has them)
// Each road places FILES files of 4 KiB (made and synced beforehand, not timed) in FOLDER (made
// when missing; a folder on the disk to measure, never a shared one). Prints the median and the
// mean in microseconds per file, and whether the lease could be had.
//
//     bench_rename_guard FOLDER [FILES]

#include "platform/FileLease.h"
#include "platform/rewrite/GuardedSwap.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

namespace {

struct Pair {
    std::string target;
    std::string fresh;
    int fd = -1;  // the target, open for reading
    struct stat status {};
};

bool Checked(const Pair& pair)
{
    struct stat now {};
    return ::lstat(pair.target.c_str(), &now) == 0 && now.st_ino == pair.status.st_ino &&
           now.st_size == pair.status.st_size && now.st_mtim.tv_nsec == pair.status.st_mtim.tv_nsec &&
           now.st_ctim.tv_nsec == pair.status.st_ctim.tv_nsec;
}

bool TakeLease(int fd)
{
    return ::fcntl(fd, F_SETSIG, SIGURG) == 0 && ::fcntl(fd, F_SETLEASE, F_RDLCK) == 0;
}

bool CheckAndRename(const Pair& p)
{
    return Checked(p) && ::rename(p.fresh.c_str(), p.target.c_str()) == 0;
}

bool LeaseAndRename(const Pair& p)
{
    const bool leased = TakeLease(p.fd);
    const std::string kept = p.fresh + ".old";
    const bool ok = Checked(p) && ::link(p.target.c_str(), kept.c_str()) == 0 &&
                    ::rename(p.fresh.c_str(), p.target.c_str()) == 0 &&
                    (!leased || ::fcntl(p.fd, F_GETLEASE) == F_RDLCK);
    ::unlink(kept.c_str());
    if (leased)
        ::fcntl(p.fd, F_SETLEASE, F_UNLCK);
    return ok;
}

bool Exchange(const Pair& p, bool lease)
{
    const bool leased = lease && TakeLease(p.fd);
    struct stat out {};
    const bool ok =
        Checked(p) &&
        ::renameat2(AT_FDCWD, p.fresh.c_str(), AT_FDCWD, p.target.c_str(), RENAME_EXCHANGE) == 0 &&
        ::lstat(p.fresh.c_str(), &out) == 0 && out.st_ino == p.status.st_ino &&
        (!leased || ::fcntl(p.fd, F_GETLEASE) == F_RDLCK) && ::unlink(p.fresh.c_str()) == 0;
    if (leased)
        ::fcntl(p.fd, F_SETLEASE, F_UNLCK);
    return ok;
}

bool OwnStep(const Pair& p)
{
    RewriteTarget target{p.target, p.fd, p.status};
    std::string oldAt;
    RewriteProblem problem = RewriteProblem::None;
    const bool ok = SwapIntoPlace(target, p.fresh, false, oldAt, problem) == 0;
    if (ok && !oldAt.empty())
        ::unlink(oldAt.c_str());
    return ok;
}

bool WriteFile(const std::string& path, const std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const bool ok = fd >= 0 &&
                    ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                    ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_rename_guard FOLDER [FILES]\n");
        return 2;
    }
    platform::IgnoreLeaseBreakSignal();  // as the program does at its start
    const std::string folder = argv[1];
    const int files = argc > 2 ? std::max(1, std::atoi(argv[2])) : 2000;
    ::mkdir(folder.c_str(), 0700);
    const std::string bytes(4096, 'x');
    {
        const std::string probe = folder + "/probe";
        WriteFile(probe, bytes);
        const int fd = ::open(probe.c_str(), O_RDONLY | O_CLOEXEC);
        std::printf("read lease %s here\n", TakeLease(fd) ? "granted" : "not granted");
        ::close(fd);
        ::unlink(probe.c_str());
    }
    const std::pair<const char*, std::function<bool(const Pair&)>> roads[] = {
        {"check+rename", CheckAndRename},
        {"lease+rename", LeaseAndRename},
        {"check+exchange", [](const Pair& p) { return Exchange(p, false); }},
        {"lease+exchange", [](const Pair& p) { return Exchange(p, true); }},
        {"SwapIntoPlace", OwnStep},
    };
    for (const auto& [name, place] : roads) {
        std::vector<Pair> pairs(static_cast<std::size_t>(files));
        for (int i = 0; i < files; ++i) {
            Pair& p = pairs[static_cast<std::size_t>(i)];
            p.target = folder + "/file-" + std::to_string(i);
            p.fresh = folder + "/.new-" + std::to_string(i);
            if (!WriteFile(p.target, bytes) || !WriteFile(p.fresh, bytes))
                return 1;
            p.fd = ::open(p.target.c_str(), O_RDONLY | O_CLOEXEC);
            ::fstat(p.fd, &p.status);
        }
        std::vector<double> micros;
        int failed = 0;
        for (const Pair& p : pairs) {
            const auto start = std::chrono::steady_clock::now();
            failed += place(p) ? 0 : 1;
            micros.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
        for (const Pair& p : pairs) {
            ::close(p.fd);
            ::unlink(p.target.c_str());
            ::unlink(p.fresh.c_str());
        }
        std::sort(micros.begin(), micros.end());
        const double mean =
            std::accumulate(micros.begin(), micros.end(), 0.0) / static_cast<double>(micros.size());
        std::printf("%-15s median %7.2f us  mean %7.2f us  failed %d of %d\n", name,
                    micros[micros.size() / 2], mean, failed, files);
    }
    ::rmdir(folder.c_str());
    return 0;
}
