// Copies of the program starting together, with real processes: each one's start-up cleanup runs
// while the others make their journals, and every copy ends its start with a journal of its own;
// one whose journal cannot be made says so.
#include "platform/rewrite/journal/LeftoverCleanup.h"
#include "platform/rewrite/journal/LockedJournalFile.h"
#include "platform/rewrite/journal/WorkFileJournal.h"
#include "shell/LeftoverNotice.h"
#include "support/BatchTestKit.h"
#include "support/ItemFacts.h"
#include "support/ScopedStateFolder.h"
#include "support/TempDir.h"
#include "support/UnprivilegedUser.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

using namespace batchtest;
namespace fs = std::filesystem;

namespace {

// How a copy makes its journal: as the program's start does (an unnamed file where the file
// system has them), or by the hidden name that file systems without them get.
enum class Road { ProgramStart, HiddenName };

// A copy in a child process: its start-up (the cleanup, then its journal), then it reports its
// tag and whether it has a journal and waits to be killed, as a crash ends it: its journal stays
// for the next copies to clean.
struct Copy {
    pid_t pid = -1;
    int report = -1;
};

// Blocks until the parent lets all copies of a round go at once.
void WaitForGo(int go)
{
    char byte = 0;
    while (::read(go, &byte, 1) < 0 && errno == EINTR) {
    }
}

[[noreturn]] void RunCopy(Road road, int go, int report)
{
    bool hasJournal = false;
    if (road == Road::ProgramStart) {
        RecordingHosts hosts;
        WaitForGo(go);
        const platform::LeftoverCleanup cleanup = RemoveLeftoversAndTell();
        hasJournal = cleanup.folderProblem == platform::JournalFolderProblem::None && !cleanup.noOwnJournal &&
                     hosts.messages.empty();
    } else {
        WaitForGo(go);
        platform::RemoveLeftoversOfEndedProcesses();
        platform::JournalFolderProblem problem{};
        const int folder = platform::OpenJournalFolder(true, problem);
        hasJournal =
            folder >= 0 && platform::CreateLockedJournalFileByHiddenName(folder, platform::ProcessTag()) >= 0;
    }
    const std::string line = platform::ProcessTag() + (hasJournal ? " yes\n" : " no\n");
    [[maybe_unused]] const ssize_t told = ::write(report, line.data(), line.size());
    for (;;)
        ::pause();
}

// `go` is the pipe the parent closes to let the round go.
Copy StartCopy(Road road, const int go[2])
{
    int report[2];
    if (::pipe(report) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(report[0]);
        ::close(go[1]);
        RunCopy(road, go[0], report[1]);
    }
    ::close(report[1]);
    return {pid, report[0]};
}

std::string ReadReport(int fd)
{
    std::string text;
    char buffer[128];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            break;
        text.append(buffer, static_cast<std::size_t>(got));
        if (text.ends_with('\n'))
            break;
    }
    return text;
}

// Another copy's start-up cleanup, over and over, in a child process, until it is killed.
pid_t StartCleaner()
{
    const pid_t pid = ::fork();
    if (pid == 0)
        for (;;)
            platform::RemoveLeftoversOfEndedProcesses();
    return pid;
}

void KillAndWait(const Copy& copy)
{
    ::kill(copy.pid, SIGKILL);
    ::waitpid(copy.pid, nullptr, 0);
    if (copy.report >= 0)
        ::close(copy.report);
}

// Whether `journal` is a file that some process holds locked.
bool HeldByItsCopy(const fs::path& journal)
{
    const int fd = ::open(journal.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    const bool held = ::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

}  // namespace

// Rounds of eight copies starting at once while two other copies run their start-up cleanup
// without pause, and each copy's own cleanup takes the journals the last round's killed copies
// left; some copies are killed at a random moment of their start. Every copy that lives has its
// journal under its tag, locked; once all have ended, one more start leaves the journal folder
// empty (nothing a killed copy left while making its journal stays).
TEST(CopiesStarting, EachHasItsJournalWhileOthersClean)
{
    constexpr int kRounds = 6;
    constexpr int kCopies = 8;
    std::mt19937 random(std::random_device{}());
    for (const Road road : {Road::ProgramStart, Road::HiddenName}) {
        SCOPED_TRACE(road == Road::ProgramStart ? "as the program starts" : "by the hidden name");
        TempDir dir;
        const ScopedStateFolder state(dir / "state");
        const fs::path journals = ScopedStateFolder::Journals(dir / "state");
        int checked = 0;
        const pid_t cleaners[] = {StartCleaner(), StartCleaner()};
        for (int round = 0; round < kRounds; ++round) {
            int go[2];
            ASSERT_EQ(::pipe(go), 0);
            std::vector<Copy> copies;
            for (int i = 0; i < kCopies; ++i)
                copies.push_back(StartCopy(road, go));
            ::close(go[0]);
            ::close(go[1]);  // all start together
            // A quarter of them die somewhere in their start.
            std::vector<Copy> living;
            for (const Copy& copy : copies) {
                ASSERT_GT(copy.pid, 0);
                if (random() % 4 == 0) {
                    ::usleep(random() % 1000);
                    KillAndWait(copy);
                } else {
                    living.push_back(copy);
                }
            }
            for (const Copy& copy : living) {
                const std::string report = ReadReport(copy.report);
                const std::string tag = report.substr(0, report.find(' '));
                EXPECT_EQ(report, tag + " yes\n") << "round " << round;
                EXPECT_TRUE(HeldByItsCopy(journals / tag)) << "round " << round << ", copy " << tag;
                ++checked;
            }
            for (const Copy& copy : living)
                KillAndWait(copy);
            if (testing::Test::HasFailure())
                break;
        }
        for (const pid_t cleaner : cleaners)
            KillAndWait({cleaner, -1});
        if (!testing::Test::HasFailure()) {
            EXPECT_GT(checked, kRounds * kCopies / 2) << "most copies lived to be checked";
        }
        platform::RemoveLeftoversOfEndedProcesses();
        EXPECT_EQ(SortedNamesIn(journals), std::vector<std::string>{});
    }
}

// A journal folder that is the user's own and private but cannot take a new file: the start says
// that this run rewrites no file until it has a journal, naming the folder.
TEST(CopiesStarting, OneWithoutAJournalSaysSo)
{
    TempDir dir;
    ::chmod(dir.path().c_str(), 0755);
    const ScopedStateFolder state(dir / "state");
    const fs::path journals = ScopedStateFolder::Journals(dir / "state");
    fs::create_directories(journals);
    for (const fs::path& folder : {dir / "state", dir / "state" / "zelkbrenvik", journals})
        ::chmod(folder.c_str(), 0700);
    ::chmod(journals.c_str(), 0500);
    GiveToUnprivilegedUser(dir / "state");
    EXPECT_TRUE(AsUnprivilegedUser([&] {
        RecordingHosts hosts;
        const platform::LeftoverCleanup cleanup = RemoveLeftoversAndTell();
        EXPECT_EQ(cleanup.folderProblem, platform::JournalFolderProblem::None);
        EXPECT_TRUE(cleanup.noOwnJournal);
        ASSERT_EQ(hosts.messages.size(), 1u);
        const std::string message = hosts.messages[0].ToUtf8();
        EXPECT_NE(message.find("无法建立本次运行的工作文件记录"), std::string::npos) << message;
        EXPECT_NE(message.find("都会失败"), std::string::npos) << message;
        EXPECT_TRUE(message.ends_with("\n" + journals.string())) << message;
    }));
}
