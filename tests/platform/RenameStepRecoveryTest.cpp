// What the next start does with a rename step the journal shows begun and not ended: it finishes
// or removes only what is still exactly as the step left it, and names a claimed item it cannot
// vouch for. The steps are noted through the journal itself and read back from it.
#include "platform/rewrite/journal/LeftoverCleanup.h"
#include "platform/rewrite/journal/RenameStepRecovery.h"
#include "platform/rewrite/journal/WorkFileJournal.h"

#include "support/ScopedStateFolder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct stat StatusOf(const fs::path& path)
{
    struct stat st {};
    ::lstat(path.c_str(), &st);
    return st;
}

// A claim as a rename makes it: an empty item without permissions, noted once made.
void Claim(unsigned long long step, const fs::path& path, bool folder, bool noteMade = true)
{
    platform::NoteClaimStep(step, path.string(), folder);
    if (folder)
        ASSERT_EQ(::mkdir(path.c_str(), 0), 0);
    else
        ::close(::open(path.c_str(), O_RDONLY | O_CREAT | O_EXCL, 0));
    if (noteMade)
        platform::NoteClaimMade(step, StatusOf(path));
}

// A file linked to its new name by a step.
void Link(unsigned long long step, const fs::path& from, const fs::path& to)
{
    platform::NoteLinkStep(step, from.string(), to.string(), StatusOf(from));
    ASSERT_EQ(::link(from.c_str(), to.c_str()), 0);
}

// "name=content" of every item of a folder, sorted ("name/" for a folder).
std::vector<std::string> Picture(const fs::path& folder)
{
    std::vector<std::string> items;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        items.push_back(entry.path().filename().string() +
                        (entry.is_directory() ? std::string("/")
                                              : "=" + std::string(std::istreambuf_iterator<char>(in), {})));
    }
    std::sort(items.begin(), items.end());
    return items;
}

}  // namespace

TEST(RenameStepRecovery, OnlyWhatIsStillAsTheStepLeftItIsFinished)
{
    struct Case {
        const char* label;
        std::function<void(const fs::path&)> killed;  // the steps, up to the kill
        std::vector<std::string> picture;
        int finished = 0, removed = 0;
        std::vector<std::string> named;
    };
    const auto write = [](const fs::path& path, const char* bytes) { std::ofstream(path) << bytes; };
    const Case cases[] = {
        {"a file under its old and new name loses the old one",
         [&](const fs::path& f) {
             write(f / "a", "A");
             Link(1, f / "a", f / "b");
         },
         {"b=A"},
         1},
        {"a step that ended is not looked at (the two names are the user's)",
         [&](const fs::path& f) {
             write(f / "a", "A");
             Link(1, f / "a", f / "b");
             platform::NoteRenameStepEnd(1);
         },
         {"a=A", "b=A"}},
        {"an old name that another file has taken since stays",
         [&](const fs::path& f) {
             write(f / "a", "A");
             Link(1, f / "a", f / "b");
             fs::remove(f / "a");
             write(f / "a", "other");
         },
         {"a=other", "b=A"}},
        {"killed before the link: nothing to finish",
         [&](const fs::path& f) {
             write(f / "a", "A");
             platform::NoteLinkStep(1, (f / "a").string(), (f / "b").string(), StatusOf(f / "a"));
         },
         {"a=A"}},
        {"an empty folder that held the name goes, an empty file too",
         [&](const fs::path& f) {
             Claim(1, f / "e", true);
             Claim(2, f / "g", false);
         },
         {},
         0,
         2},
        {"a claimed folder something was put into stays and is named",
         [&](const fs::path& f) {
             Claim(1, f / "e", true);
             fs::permissions(f / "e", fs::perms::owner_all);  // as another program running as root needs not
             write(f / "e" / "x", "X");
         },
         {"e/"},
         0,
         0,
         {"e"}},
        {"a claimed file written to stays and is named",
         [&](const fs::path& f) {
             Claim(1, f / "g", false);
             fs::permissions(f / "g", fs::perms::owner_read | fs::perms::owner_write);
             write(f / "g", "written");
         },
         {"g=written"},
         0,
         0,
         {"g"}},
        {"a claim the kill came before noting goes when it is as the step makes them, made since",
         [&](const fs::path& f) {
             Claim(1, f / "e", true, false);
             Claim(2, f / "g", false, false);
         },
         {},
         0,
         2},
        {"an empty folder without permissions made before the step is another's",
         [&](const fs::path& f) {
             ASSERT_EQ(::mkdir((f / "e").c_str(), 0), 0);
             std::this_thread::sleep_for(std::chrono::milliseconds(30));  // past the clock's tick
             platform::NoteClaimStep(1, (f / "e").string(), true);
         },
         {"e/"}},
        {"a claim the rename has replaced: the renamed folder stays",
         [&](const fs::path& f) {
             fs::create_directory(f / "d");
             write(f / "d" / "x", "X");
             Claim(1, f / "e", true);
             fs::rename(f / "d", f / "e");
         },
         {"e/"}},
        {"another program's folder where the claim failed is not named",
         [&](const fs::path& f) {
             fs::create_directory(f / "e");
             platform::NoteClaimStep(1, (f / "e").string(), true);
         },
         {"e/"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        platform::EndWorkFileJournal();  // this process's journal starts anew in the state folder below
        const ScopedStateFolder state(dir / "state");
        const fs::path folder = dir / "files";
        fs::create_directory(folder);
        c.killed(folder);
        std::ifstream journal(fs::path(platform::WorkFileJournalFolder()) / platform::ProcessTag(),
                              std::ios::binary);
        const std::string lines(std::istreambuf_iterator<char>(journal), {});
        platform::EndWorkFileJournal();
        // Read for the folders it names only.
        const platform::RenameStepsFinished distrusted = platform::FinishRenameSteps(lines, {});
        EXPECT_EQ(distrusted.renamesFinished + distrusted.claimsRemoved, 0);
        EXPECT_TRUE(distrusted.claimsLeft.empty());

        const platform::RenameStepsFinished finished = platform::FinishRenameSteps(lines, {folder.string()});
        EXPECT_EQ(Picture(folder), c.picture);
        EXPECT_EQ(finished.renamesFinished, c.finished);
        EXPECT_EQ(finished.claimsRemoved, c.removed);
        std::vector<std::string> named;
        for (const std::string& path : finished.claimsLeft)
            named.push_back(fs::path(path).filename().string());
        EXPECT_EQ(named, c.named);
        EXPECT_EQ(finished.untrusted, 0);
    }
}

// The steps of a copy that still runs are its own: a start leaves them, and finishes them once
// that copy has ended.
TEST(RenameStepRecovery, AStepOfACopyThatStillRunsIsLeftToIt)
{
    TempDir dir;
    const ScopedStateFolder state(dir / "state");
    const fs::path folder = dir / "files";
    fs::create_directory(folder);
    std::ofstream(folder / "a") << "A";
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t copy = ::fork();
    ASSERT_GE(copy, 0);
    if (copy == 0) {
        // Between the link to the new name and the removal of the old one.
        Link(platform::NewRenameStep(), folder / "a", folder / "b");
        char byte = 1;
        [[maybe_unused]] const ssize_t told = ::write(ready[1], &byte, 1);
        for (;;)
            ::pause();
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    EXPECT_EQ(platform::RemoveLeftoversOfEndedProcesses().renamesFinished, 0);
    EXPECT_EQ(Picture(folder), (std::vector<std::string>{"a=A", "b=A"}));

    ::kill(copy, SIGKILL);
    ::waitpid(copy, nullptr, 0);
    EXPECT_EQ(platform::RemoveLeftoversOfEndedProcesses().renamesFinished, 1);
    EXPECT_EQ(Picture(folder), std::vector<std::string>{"b=A"});
}

// A kill inside the write of a journal line may leave a beginning of it without its line end: the
// step it announced was never taken. The start reads the line as none, and takes it for no sign of
// a journal another hand wrote; the whole lines before it are done as ever.
TEST(RenameStepRecovery, ALineAKillCutShortIsNoLine)
{
    TempDir dir;
    platform::EndWorkFileJournal();
    const ScopedStateFolder state(dir / "state");
    const fs::path folder = dir / "files";
    fs::create_directory(folder);
    const pid_t killed = ::fork();
    ASSERT_GE(killed, 0);
    if (killed == 0) {
        Claim(1, folder / "e", true);
        platform::NoteClaimStep(2, (folder / "f").string(), true);
        ::_exit(0);
    }
    ASSERT_EQ(::waitpid(killed, nullptr, 0), killed);
    int journals = 0;
    for (const auto& entry : fs::directory_iterator(platform::WorkFileJournalFolder())) {
        if (entry.path().filename() == platform::ProcessTag())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string lines(std::istreambuf_iterator<char>(in), {});
        const std::size_t last = lines.rfind("claim 2 ");
        ASSERT_NE(last, std::string::npos);
        // Cut inside the path the last line names.
        fs::resize_file(entry.path(),
                        last + std::string("claim 2 ").size() + (folder / "f").string().size() - 1);
        ++journals;
    }
    ASSERT_EQ(journals, 1);
    const platform::LeftoverCleanup cleanup = platform::RemoveLeftoversOfEndedProcesses();
    EXPECT_TRUE(cleanup.distrusted.empty());
    EXPECT_EQ(cleanup.claimsRemoved, 1);
    EXPECT_TRUE(Picture(folder).empty());
}
