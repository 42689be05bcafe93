// Files and folders renamed along a chain by the 名单 column, and that run undone, on a file system
// without RENAME_NOREPLACE (a FUSE mount, or the stand-in where none can be mounted), on one core,
// with the process killed by SIGKILL at a random moment each time; then the next start: no file is
// left under two names (a kill between a file's link to its new name and the removal of its old
// one leaves it so until then), no empty folder made to hold a name is left unless the start names
// it, and nothing is lost.
#include "batch/run/RunBatch.h"
#include "batch/undo/UndoEngine.h"
#include "platform/rewrite/journal/LeftoverCleanup.h"
#include "platform/rewrite/journal/WorkFileJournal.h"
#include "shell/LeftoverNotice.h"
#include "support/BatchTestKit.h"
#include "support/FuseBindMount.h"
#include "support/NoReplaceStandIn.h"
#include "support/OnOneCore.h"
#include "support/ScopedStateFolder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace batchtest;
namespace fs = std::filesystem;

namespace {

std::string ChainName(int k)
{
    char name[16];
    std::snprintf(name, sizeof name, "c%05d", k);
    return name;
}

void Tell(int fd, char what)
{
    [[maybe_unused]] const ssize_t told = ::write(fd, &what, 1);
}

// The child: renames item k of the chain to the name of k + 1, the last one first, and with
// `undo` undoes that run afterwards. It tells 'b' when the part to be killed begins, 'e' when it
// has ended, and then waits for its end.
[[noreturn]] void RenameChain(const fs::path& runIn, const fs::path& lists, int items, bool folders,
                              bool undo, int told)
{
    OnOneCore pin;
    std::vector<std::string> names;
    std::string lines;
    for (int k = items - 1; k >= 0; --k) {
        names.push_back(ChainName(k) + (folders ? "" : ".txt"));
        lines += ChainName(k + 1) + "\r\n";
    }
    Write(lists / "list.txt", lines);
    BatchRequest request;
    request.settings = ListRenameSettings{.listPath = P(lists / "list.txt")};
    RecordingHosts hosts;
    MemoryFileList list;
    AddRows(list, runIn, names);
    if (!undo)
        Tell(told, 'b');
    RunBatch(hosts.services, request, list, BatchMode::Execute);
    if (undo) {
        Tell(told, 'b');
        MemoryFileList undone;
        UndoBatchRun(hosts.services, 0, undone);
    }
    Tell(told, 'e');
    for (;;)
        ::pause();
}

// An empty folder without permissions: what a folder's rename makes to hold its new name.
bool IsEmptyClaim(const fs::path& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || (st.st_mode & 07777) != 0)
        return false;
    // Only root may list a folder without permissions; for anyone else nothing but root could
    // have put an item into it, and a folder holding no folder has two links.
    std::error_code listing;
    const bool empty = fs::is_empty(path, listing);
    return listing ? st.st_nlink == 2 : empty;
}

// What a kill left before the next start: files under two names, or folders' claims.
int LeftByTheKill(const fs::path& disk)
{
    int left = 0;
    for (const auto& entry : fs::directory_iterator(disk))
        if (entry.is_directory() ? IsEmptyClaim(entry.path()) : fs::hard_link_count(entry.path()) > 1)
            ++left;
    return left;
}

struct Trial {
    std::chrono::nanoseconds took{};  // from 'b' to 'e', when not killed
    int left = 0;                     // what the kill left (LeftByTheKill)
};

// One trial in `folder` (`disk`: the same folder as the disk holds it): the chain renamed in a
// child that is killed `killAfter` after it began (never when zero), then the next start.
Trial KillAndStart(const fs::path& folder, const fs::path& disk, const fs::path& lists, int items,
                   bool folders, bool undo, std::chrono::nanoseconds killAfter)
{
    Trial trial;
    fs::create_directories(disk);
    for (int k = 0; k < items; ++k)
        Write(folders ? disk / ChainName(k) / "item" : disk / (ChainName(k) + ".txt"), std::to_string(k));
    int told[2];
    EXPECT_EQ(::pipe(told), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(told[0]);
        RenameChain(folder, lists, items, folders, undo, told[1]);
    }
    ::close(told[1]);
    char byte = 0;
    EXPECT_EQ(::read(told[0], &byte, 1), 1);
    const auto begun = std::chrono::steady_clock::now();
    if (killAfter.count() > 0) {
        std::this_thread::sleep_for(killAfter);
    } else {
        EXPECT_EQ(::read(told[0], &byte, 1), 1);
        trial.took = std::chrono::steady_clock::now() - begun;
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(told[0]);

    trial.left = LeftByTheKill(disk);
    RecordingHosts hosts;
    const platform::LeftoverCleanup cleanup = RemoveLeftoversAndTell();
    if (folders)
        EXPECT_EQ(cleanup.claimsRemoved, trial.left) << "each empty folder that held a name is removed";
    else
        EXPECT_EQ(cleanup.renamesFinished * 2, trial.left) << "each file under two names is finished";
    EXPECT_TRUE(cleanup.claimsLeft.empty());
    EXPECT_TRUE(hosts.messages.empty()) << hosts.messages.front().ToUtf8();
    std::vector<int> seen(static_cast<std::size_t>(items), 0);
    for (const auto& entry : fs::directory_iterator(disk)) {
        const std::string name = entry.path().filename().string();
        EXPECT_FALSE(platform::IsWorkFileName(name)) << name;
        if (folders && IsEmptyClaim(entry.path())) {
            ADD_FAILURE() << name << ": an empty folder that held a name is left";
            continue;
        }
        EXPECT_EQ(fs::hard_link_count(folders ? entry.path() / "item" : entry.path()), 1u)
            << name << " is one of two names of a file";
        const int k = std::stoi(Read(folders ? entry.path() / "item" : entry.path()));
        // Item k has its own name or the next one, whatever moment the kill came at.
        const std::string ending = folders ? "" : ".txt";
        EXPECT_TRUE(name == ChainName(k) + ending || name == ChainName(k + 1) + ending)
            << name << " holds " << k;
        ++seen[static_cast<std::size_t>(k)];
    }
    for (int k = 0; k < items; ++k)
        EXPECT_EQ(seen[static_cast<std::size_t>(k)], 1) << "item " << k << " is there once";
    fs::remove_all(disk);
    return trial;
}

// Kills at random moments until a few have come between two steps of a rename (or the trials run
// out), for a run and its undo, of files and of folders.
void CheckKilledWhileRenaming(const fs::path& runIn, const fs::path& disk, const fs::path& root)
{
    // A folder's rename makes and frees a folder more; a kill leaves its empty folder more seldom.
    constexpr int kItems[] = {400, 150};
    constexpr int kMaxTrials[] = {12, 8};
    constexpr int kLeftWanted = 2;
    std::mt19937 random(std::random_device{}());
    int trialNumber = 0;
    for (const bool folders : {false, true})
        for (const bool undo : {false, true}) {
            const int items = kItems[folders];
            const auto place = [&](const char* what) {
                const std::string name = what + std::to_string(trialNumber++);
                return std::pair(runIn / name, disk / name);
            };
            const char* what = folders ? (undo ? "undo of folders" : "run of folders")
                                       : (undo ? "undo of files" : "run of files");
            const auto [calibrationRun, calibrationDisk] = place("calibration");
            const std::chrono::nanoseconds took =
                KillAndStart(calibrationRun, calibrationDisk, root, items, folders, undo, {}).took;
            std::uniform_int_distribution<long long> moment(1, took.count() * 11 / 10);
            int trials = 0, leavingSome = 0, left = 0;
            while (trials < kMaxTrials[folders] && leavingSome < kLeftWanted) {
                SCOPED_TRACE(testing::Message() << what << ", trial " << trials);
                const auto [run, onDisk] = place("trial");
                const Trial trial = KillAndStart(run, onDisk, root, items, folders, undo,
                                                 std::chrono::nanoseconds(moment(random)));
                ++trials;
                left += trial.left;
                leavingSome += trial.left > 0 ? 1 : 0;
            }
            std::printf("%s (%d, %lld ms): %d kills, %d of them left %d %s\n", what, items,
                        static_cast<long long>(took.count() / 1000000), trials, leavingSome, left,
                        folders ? "empty folders holding a name" : "names of files under two names");
        }
}

}  // namespace

TEST(KilledWhileRenaming, WithoutNoReplaceTheNextStartLeavesNoFileUnderTwoNames)
{
    TempDir root;
    const ScopedStateFolder state(root / "state");
    const NoReplaceStandIn standIn;
    CheckKilledWhileRenaming(root / "disk", root / "disk", root.path());
}

TEST(KilledWhileRenaming, OnAFuseMountTheNextStartLeavesNoFileUnderTwoNames)
{
    TempDir root;
    const ScopedStateFolder state(root / "state");
    fs::create_directory(root / "disk");
    const FuseBindMount fuse(root / "disk", root / "fuse");
    if (!fuse.ready())
        GTEST_SKIP() << "no FUSE file system without RENAME_NOREPLACE here: " << fuse.WhyNot();
    CheckKilledWhileRenaming(root / "fuse", root / "disk", root.path());
}
