// The kill harness itself: it must find the half-written state of a naive write in place, and
// count the calls of every thread of the child.
#include "SyscallKill.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <set>
#include <thread>

namespace {

// Truncates the file and writes the new content in two halves, as a careless writer would.
void WriteInPlace(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC);
    (void)!::write(fd, "new ", 4);
    (void)!::write(fd, "text", 4);
    ::close(fd);
}

TEST(SyscallKill, FindsEveryStateOfANaiveWriteInPlace)
{
    std::set<std::string> seen;
    for (int k = 1; k <= 3; ++k) {
        TempDir dir;
        const std::string path = (dir / "f").string();
        WriteFileBytes(path, "old text");
        const TracedRun run = RunTraced([&] { WriteInPlace(path); }, k);
        if (!run.traced)
            GTEST_SKIP() << "this system does not let a process trace its child (ptrace)";
        EXPECT_TRUE(run.killed);
        EXPECT_EQ(run.calls, k);
        seen.insert(ReadFileBytes(path));
    }
    // Killed after the open, after the first write and after the second.
    EXPECT_EQ(seen, (std::set<std::string>{"", "new ", "new text"}));
}

// The worker's file is written before the main thread's: a kill inside the worker's writes
// leaves its file half written and the main thread's untouched.
TEST(SyscallKill, CountsTheCallsOfEveryThreadAndLetsAnUnkilledRunFinish)
{
    auto work = [](const std::string& first, const std::string& second) {
        std::thread worker([&] { WriteInPlace(first); });
        worker.join();
        WriteInPlace(second);
    };
    TempDir dir;
    const std::string first = (dir / "first").string(), second = (dir / "second").string();
    WriteFileBytes(first, "old text");
    WriteFileBytes(second, "old text");
    const TracedRun whole = RunTraced([&] { work(first, second); }, 0);
    if (!whole.traced)
        GTEST_SKIP() << "this system does not let a process trace its child (ptrace)";
    EXPECT_FALSE(whole.killed);
    EXPECT_EQ(whole.exitCode, 0);
    EXPECT_GE(whole.calls, 6);
    EXPECT_EQ(ReadFileBytes(second), "new text");

    bool workerHalfWritten = false;
    for (int k = 1; k <= whole.calls; ++k) {
        WriteFileBytes(first, "old text");
        WriteFileBytes(second, "old text");
        EXPECT_TRUE(RunTraced([&] { work(first, second); }, k).killed);
        if (ReadFileBytes(first) == "new ") {
            workerHalfWritten = true;
            EXPECT_EQ(ReadFileBytes(second), "old text");
        }
    }
    EXPECT_TRUE(workerHalfWritten);
}

}  // namespace
