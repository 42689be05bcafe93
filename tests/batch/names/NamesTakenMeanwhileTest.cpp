// Folders renamed by the 名单 column on a file system without RENAME_NOREPLACE (a FUSE mount, or
// the stand-in where none can be mounted; files too, where hard links fail) while another process
// makes items at the new names at random moments, each within the row that wants its name: none
// of its items is replaced, and each row whose name it took says so. The other process works through the
// mount, and in the folder the mount shows, as another machine on a network share would.
#include "batch/run/RunBatch.h"
#include "support/BatchTestKit.h"
#include "support/FuseBindMount.h"
#include "support/NoReplaceStandIn.h"
#include "support/OnOneCore.h"
#include "support/ScopedStateFolder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

using namespace batchtest;
namespace fs = std::filesystem;

namespace {

std::string Numbered(char letter, int i)
{
    char name[16];
    std::snprintf(name, sizeof name, "%c%05d", letter, i);
    return name;
}

ino_t InodeOf(const fs::path& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

void SpinFor(std::chrono::nanoseconds span)
{
    const auto until = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < until) {
    }
}

// The processors this process may use.
std::vector<int> UsableCpus()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> cpus;
    if (::sched_getaffinity(0, sizeof set, &set) == 0)
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &set))
                cpus.push_back(cpu);
    return cpus;
}

struct Made {
    int row;
    ino_t inode;
};

// The other process: for about every third row, once the rows before it are done, it waits a
// random moment within the row and makes the folder (or file) that row is to be renamed to. It tells what it
// made through `out`. `seen`: the folder the run's items are in, as the disk holds it; `makeIn`:
// where it makes its folders.
[[noreturn]] void MakeItemsMeanwhile(const fs::path& seen, const fs::path& makeIn, int rows, bool files,
                                     std::chrono::nanoseconds rowTime, int out, unsigned seed)
{
    std::mt19937 random(seed);
    // From half a microsecond to a whole row, spread evenly over the scales between: a rename's
    // own steps take microseconds of a row's time.
    std::uniform_real_distribution<double> scale(std::log(500.0),
                                                 std::log(static_cast<double>(rowTime.count())));
    bool tookTheRowBefore = false;
    for (int i = 0; i < rows; ++i) {
        const bool take = random() % 3 == 0;
        if (i > 0 && !tookTheRowBefore) {
            // The row before is done once its item has left its name.
            const fs::path before = seen / Numbered('d', i - 1);
            struct stat st {};
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (::lstat(before.c_str(), &st) == 0 && std::chrono::steady_clock::now() < giveUp) {
            }
        }
        tookTheRowBefore = false;
        if (!take)
            continue;
        SpinFor(std::chrono::nanoseconds(static_cast<long long>(std::exp(scale(random)))));
        const fs::path item = makeIn / Numbered('e', i);
        const int made = files ? ::open(item.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644)
                               : ::mkdir(item.c_str(), 0755);
        if (made >= 0) {
            if (files)
                ::close(made);
            tookTheRowBefore = true;
            const Made record{i, InodeOf(seen / Numbered('e', i))};
            [[maybe_unused]] const ssize_t told = ::write(out, &record, sizeof record);
        }
    }
    for (;;)
        ::pause();
}

// A run of `rows` rows d → e in `runIn` (the mount, or the disk's folder with the stand-in), on one
// core; the other process makes its folders in `otherIn`. `disk` is the folder as the disk holds
// it. `rowTime`: how long a row takes, from a run without the other process (zero: this is it).
struct RaceOutcome {
    int made = 0;      // folders the other process made
    int replaced = 0;  // of them, replaced by the run
    std::chrono::nanoseconds rowTime{};
};

RaceOutcome RenameWhileAnotherMakesItems(const fs::path& runIn, const fs::path& otherIn, const fs::path& disk,
                                         const fs::path& lists, int rows, bool files,
                                         std::chrono::nanoseconds rowTime)
{
    RaceOutcome outcome;
    std::vector<std::string> names, mainNames;
    std::vector<ino_t> inodes;
    for (int i = 0; i < rows; ++i) {
        names.push_back(Numbered('d', i));
        mainNames.push_back(Numbered('e', i));
        if (files)
            Write(disk / names.back(), names.back());
        else
            fs::create_directory(disk / names.back());
        inodes.push_back(InodeOf(disk / names.back()));
    }
    std::string lines;
    for (const std::string& name : mainNames)
        lines += name + "\r\n";
    Write(lists / "list.txt", lines);
    BatchRequest request;
    request.settings = ListRenameSettings{.listPath = P(lists / "list.txt")};
    RecordingHosts hosts;
    MemoryFileList list;
    AddRows(list, runIn, names);

    const std::vector<int> cpus = UsableCpus();
    int told[2];
    EXPECT_EQ(::pipe(told), 0);
    pid_t other = -1;
    if (rowTime.count() > 0) {
        other = ::fork();
        if (other == 0) {
            ::close(told[0]);
            if (cpus.size() > 1) {
                // Beside the run's core, as another program would be.
                cpu_set_t set;
                CPU_ZERO(&set);
                CPU_SET(cpus.back(), &set);
                ::sched_setaffinity(0, sizeof set, &set);
            }
            MakeItemsMeanwhile(disk, otherIn, rows, files, rowTime, told[1], std::random_device{}());
        }
    }
    ::close(told[1]);
    const auto begun = std::chrono::steady_clock::now();
    {
        OnOneCore pin;
        RunBatch(hosts.services, request, list, BatchMode::Execute);
    }
    outcome.rowTime = (std::chrono::steady_clock::now() - begun) / rows;
    if (other > 0) {
        ::kill(other, SIGKILL);
        ::waitpid(other, nullptr, 0);
    }
    std::map<int, ino_t> made;
    for (Made record{}; ::read(told[0], &record, sizeof record) == sizeof record;)
        made[record.row] = record.inode;
    ::close(told[0]);

    const std::vector<std::string> marks = PreviewColumn(list);
    std::string failures;
    for (const auto& summary : hosts.summaries)
        failures += summary.body.ToUtf8();
    std::string expectedFailures;
    std::set<std::string> expectedNames;
    for (int i = 0; i < rows; ++i) {
        const fs::path renamed = disk / mainNames[i];
        if (const auto it = made.find(i); it != made.end()) {
            ++outcome.made;
            if (InodeOf(renamed) != it->second)
                ++outcome.replaced;
            EXPECT_EQ(marks[i], "×") << names[i] << ": its new name was taken";
            expectedFailures += (runIn / names[i]).string() + "（目标已存在）\r\n";
            EXPECT_EQ(InodeOf(disk / names[i]), inodes[i]) << names[i] << " keeps its name";
            expectedNames.insert(names[i]);
        } else {
            EXPECT_EQ(marks[i], "√") << names[i];
            EXPECT_EQ(InodeOf(renamed), inodes[i]) << names[i] << " → " << mainNames[i];
        }
        expectedNames.insert(mainNames[i]);
    }
    EXPECT_EQ(failures, expectedFailures);
    // Nothing else is left: no empty folder that held a name, nothing lost.
    std::set<std::string> namesThere;
    for (const auto& entry : fs::directory_iterator(disk))
        namesThere.insert(entry.path().filename().string());
    EXPECT_EQ(namesThere, expectedNames);
    return outcome;
}

void CheckNothingOfAnotherReplaced(const fs::path& runIn, const fs::path& otherIn, const fs::path& disk,
                                   const fs::path& root, const char* label, bool files = false)
{
    constexpr int kRows = 1000;
    constexpr int kRounds = 1;
    static int calls = 0;
    const std::string prefix = std::to_string(calls++) + "-";
    // How long a row takes here, so that the other process's moments fall within the rows.
    fs::create_directory(disk / (prefix + "calibration"));
    const fs::path calibration = disk / (prefix + "calibration");
    const fs::path calibrationRun = runIn / (prefix + "calibration");
    const std::chrono::nanoseconds rowTime =
        RenameWhileAnotherMakesItems(calibrationRun, calibrationRun, calibration, root, 200, files, {})
            .rowTime;
    int made = 0, replaced = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(testing::Message() << label << ", round " << round);
        const std::string folder = prefix + "round" + std::to_string(round);
        fs::create_directory(disk / folder);
        const RaceOutcome outcome = RenameWhileAnotherMakesItems(runIn / folder, otherIn / folder,
                                                                 disk / folder, root, kRows, files, rowTime);
        made += outcome.made;
        replaced += outcome.replaced;
    }
    std::printf("%s: a row takes %lld µs; the other process made %d %s, %d of them replaced\n", label,
                static_cast<long long>(rowTime.count() / 1000), made, files ? "files" : "folders", replaced);
    EXPECT_GT(made, 0) << "the other process never took a name: the test proves nothing";
    EXPECT_EQ(replaced, 0);
}

}  // namespace

TEST(NamesTakenMeanwhile, WithoutNoReplaceNoFolderAnotherProcessMakesIsReplaced)
{
    TempDir root;
    const ScopedStateFolder state(root / "state");
    fs::create_directory(root / "disk");
    const NoReplaceStandIn standIn;
    CheckNothingOfAnotherReplaced(root / "disk", root / "disk", root / "disk", root.path(), "stand-in");
}

// Files, where the file system has no hard links either.
TEST(NamesTakenMeanwhile, WithoutNoReplaceOrHardLinksNoFileAnotherProcessMakesIsReplaced)
{
    TempDir root;
    const ScopedStateFolder state(root / "state");
    fs::create_directory(root / "disk");
    const NoReplaceStandIn standIn;
    const NoHardLinksStandIn noLinks;
    CheckNothingOfAnotherReplaced(root / "disk", root / "disk", root / "disk", root.path(), "files, stand-in",
                                  true);
}

TEST(NamesTakenMeanwhile, OnAFuseMountNoFolderAnotherProcessMakesIsReplaced)
{
    TempDir root;
    const ScopedStateFolder state(root / "state");
    fs::create_directory(root / "disk");
    const FuseBindMount fuse(root / "disk", root / "fuse");
    if (!fuse.ready())
        GTEST_SKIP() << "no FUSE file system without RENAME_NOREPLACE here: " << fuse.WhyNot();
    CheckNothingOfAnotherReplaced(root / "fuse", root / "fuse", root / "disk", root.path(),
                                  "another process through the mount");
    CheckNothingOfAnotherReplaced(root / "fuse", root / "disk", root / "disk", root.path(),
                                  "another process in the folder the mount shows");
}
