// The program's start-up cleanup of what killed runs left, with real processes: a second copy of
// the program (in this pid namespace, in another one, or claiming another boot) never touches the
// files of a copy that still runs; a journal planted by another user changes nothing; a file the
// user changed after a kill keeps the user's bytes; each journal is acted on once.
#include "batch/columns/TextContentSettings.h"
#include "batch/fileops/SplitMergeSettings.h"
#include "batch/run/RunBatch.h"
#include "platform/rewrite/SafeRewrite.h"
#include "platform/rewrite/journal/LeftoverCleanup.h"
#include "platform/rewrite/journal/WorkFileJournal.h"
#include "shell/LeftoverNotice.h"
#include "support/BatchTestKit.h"
#include "support/ItemFacts.h"
#include "support/NoReplaceStandIn.h"
#include "support/ScopedStateFolder.h"
#include "support/TempDir.h"
#include "support/UnprivilegedUser.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>

using namespace batchtest;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> WorkFilesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (platform::IsWorkFileName(entry.path().filename().string()))
            names.push_back(entry.path().filename().string());
    return names;
}

// A file's inode, size and times, as one text to compare.
std::string StatusOf(const fs::path& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return "missing";
    return std::to_string(st.st_ino) + " " + std::to_string(st.st_size) + " " +
           std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec) + " " +
           std::to_string(st.st_ctim.tv_sec) + "." + std::to_string(st.st_ctim.tv_nsec);
}

void RunOn(const fs::path& folder, const std::vector<std::string>& names, const BatchRequest& request)
{
    RecordingHosts hosts;
    MemoryFileList list;
    AddRows(list, folder, names);
    RunBatch(hosts.services, request, list, BatchMode::Execute);
}

// The start of the program: its cleanup, and what it tells.
struct Started {
    platform::LeftoverCleanup cleanup;
    std::vector<Text> messages;
};

Started StartProgram()
{
    RecordingHosts hosts;
    Started started;
    started.cleanup = RemoveLeftoversAndTell();
    started.messages = hosts.messages;
    return started;
}

// A copy of the program in a child process that stops when its rewrite reaches a step, until the
// test lets it go on ('g') or die there by SIGKILL ('k').
int gReady = -1;
int gGo = -1;
RewriteStep gStopAt = RewriteStep::Placed;

void StopAtStep(RewriteStep step)
{
    if (step != gStopAt)
        return;
    char byte = 1;
    [[maybe_unused]] const ssize_t told = ::write(gReady, &byte, 1);
    if (::read(gGo, &byte, 1) != 1 || byte == 'k')
        ::raise(SIGKILL);
}

class StoppedCopy {
public:
    // False when the copy could not be started as asked (no pid namespace allowed here).
    bool Start(RewriteStep step, bool ownPidNamespace, const std::function<void()>& run)
    {
        int ready[2], go[2];
        if (::pipe(ready) != 0 || ::pipe(go) != 0)
            return false;
        child_ = ::fork();
        if (child_ == 0) {
            ::close(ready[0]);
            ::close(go[1]);
            if (ownPidNamespace) {
                // The copy runs as the first process of a pid namespace of its own, as in a
                // container that shares the home: its pid means something else out here.
                if (::unshare(CLONE_NEWPID) != 0) {
                    char byte = 2;
                    [[maybe_unused]] const ssize_t told = ::write(ready[1], &byte, 1);
                    ::_exit(0);
                }
                // The first child there is the namespace's init, which no signal of its own kills;
                // the copy is the second, passing its end on through both.
                for (int level = 0; level < 2; ++level) {
                    const pid_t inner = ::fork();
                    if (inner != 0) {
                        int status = 0;
                        ::waitpid(inner, &status, 0);
                        ::_exit(WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status));
                    }
                }
            }
            gReady = ready[1];
            gGo = go[0];
            gStopAt = step;
            SetRewriteStepHook(StopAtStep);
            run();
            ::_exit(0);  // without the normal exit: its journal stays, as a crash leaves it
        }
        ::close(ready[1]);
        ::close(go[0]);
        ready_ = ready[0];
        go_ = go[1];
        char byte = 0;
        return ::read(ready_, &byte, 1) == 1 && byte == 1;
    }
    // Lets the copy go on, or kills it where it stands; returns its exit status.
    int End(char how)
    {
        [[maybe_unused]] const ssize_t told = ::write(go_, &how, 1);
        int status = 0;
        ::waitpid(child_, &status, 0);
        ::close(ready_);
        ::close(go_);
        return status;
    }

private:
    pid_t child_ = -1;
    int ready_ = -1;
    int go_ = -1;
};

// Makes the journal of the other copy claim another boot (as one written on another machine that
// shares the home does); the copy keeps its lock on it.
void ClaimAnotherBoot(const fs::path& journals)
{
    const std::string own = platform::ProcessTag();
    int changed = 0;
    for (const auto& entry : fs::directory_iterator(journals)) {
        if (entry.path().filename() == own)
            continue;
        std::string text = Read(entry.path());
        const std::size_t boot = text.find("boot ");
        ASSERT_NE(boot, std::string::npos);
        const std::size_t end = text.find('\n', boot);
        text.replace(boot, end - boot, "boot 0badb007-0000-4000-8000-000000000000");
        std::ofstream(entry.path(), std::ios::binary | std::ios::in) << text;  // same inode
        ++changed;
    }
    ASSERT_EQ(changed, 1);
}

std::string Lines(const char* word, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += std::string("an ") + word + " line\n";
    return text;
}

}  // namespace

// Copy A rewrites a file with two hard links in place and stands with its new bytes written, before
// the truncate; copy B starts meanwhile. B leaves A's file and kept copy alone, whether it can see
// A's process or not; A finishes with its new bytes. Once A has really died, its journal is cleaned.
TEST(SecondCopy, LeavesTheFilesOfACopyThatStillRunsAlone)
{
    enum class Where { SameNamespace, OtherPidNamespace, OtherBoot };
    const std::string oldText = Lines("old", 90000);  // over 1 MB: written in more than one chunk
    const std::string newText = Lines("new", 90000);
    for (const Where where : {Where::SameNamespace, Where::OtherPidNamespace, Where::OtherBoot}) {
        for (const char end : {'g', 'k'}) {
            SCOPED_TRACE(testing::Message() << "variant " << static_cast<int>(where) << ", copy A "
                                            << (end == 'g' ? "goes on" : "is killed"));
            TempDir dir;
            const ScopedStateFolder state(dir / "state");
            fs::create_directory(dir / "files");
            Write(dir / "files" / "big.txt", oldText);
            fs::create_hard_link(dir / "files" / "big.txt", dir / "files" / "second-name");

            StoppedCopy copyA;
            const bool started = copyA.Start(RewriteStep::InPlaceWritten, where == Where::OtherPidNamespace,
                                             [&] { RunOn(dir / "files", {"big.txt"}, OldToNewRequest()); });
            if (!started) {
                copyA.End('k');
                GTEST_SKIP() << "no pid namespace can be made here";
            }
            if (where == Where::OtherBoot)
                ClaimAnotherBoot(ScopedStateFolder::Journals(dir / "state"));
            // Looked at, not read: an opening would wait on the write lease A holds while it stands.
            const std::string halfWay = StatusOf(dir / "files" / "big.txt");
            const std::vector<std::string> workFiles = WorkFilesIn(dir / "files");
            ASSERT_FALSE(workFiles.empty());

            // Copy B starts: nothing of A's is touched.
            const Started b = StartProgram();
            EXPECT_EQ(b.cleanup.journals, 0);
            EXPECT_TRUE(b.messages.empty());
            EXPECT_EQ(StatusOf(dir / "files" / "big.txt"), halfWay);
            EXPECT_EQ(WorkFilesIn(dir / "files"), workFiles);

            const int status = copyA.End(end);
            if (end == 'g') {
                ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
                EXPECT_EQ(Read(dir / "files" / "big.txt"), newText) << "A finishes with its new bytes";
            } else {
                EXPECT_TRUE((WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ||
                            (WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGKILL))
                    << status;
            }
            // A has ended: the next start cleans its journal, and a killed A's file gets its old bytes.
            const Started next = StartProgram();
            EXPECT_EQ(next.cleanup.journals, 1);
            EXPECT_TRUE(next.messages.empty());
            EXPECT_EQ(Read(dir / "files" / "big.txt"), end == 'g' ? newText : oldText);
            EXPECT_EQ(Read(dir / "files" / "second-name"), end == 'g' ? newText : oldText);
            EXPECT_TRUE(WorkFilesIn(dir / "files").empty());
            EXPECT_EQ(StartProgram().cleanup.journals, 0);
        }
    }
}

// A journal that another user could have written is never acted on: the victim's file keeps its
// bytes, a private file stays where it is, and the start says which journal it left and why.
TEST(HostileJournal, ChangesNothingAndTheStartSaysWhy)
{
    enum class Plant {
        InAnotherUsersFolder,
        OwnedByAnotherUser,
        FolderOpenToOthers,
        WritableByOthers,
        Link,
        LinesNamingOtherFiles
    };
    for (const Plant plant :
         {Plant::InAnotherUsersFolder, Plant::OwnedByAnotherUser, Plant::FolderOpenToOthers,
          Plant::WritableByOthers, Plant::Link, Plant::LinesNamingOtherFiles}) {
        SCOPED_TRACE(static_cast<int>(plant));
        if ((plant == Plant::InAnotherUsersFolder || plant == Plant::OwnedByAnotherUser) && ::geteuid() != 0)
            continue;  // without root the test's user is the only user it can be
        TempDir dir;
        ::chmod(dir.path().c_str(), 0755);
        const fs::path victim = dir / "victim";
        const fs::path attacker = dir / "attacker";
        fs::create_directories(victim);
        fs::create_directories(attacker);
        Write(victim / "letter.txt", "the victim's own text");
        Write(victim / "private.txt", "the victim's secret");
        ::chmod((victim / "private.txt").c_str(), 0600);
        Write(attacker / "payload", "the attacker's text");
        GiveToUnprivilegedUser(attacker);
        ::chmod(attacker.c_str(), 0777);

        const std::string tag = "1.1.00000000000000aa";
        // The state the victim's file has now, so that only trust keeps the payload out of it.
        struct stat letter {};
        ASSERT_EQ(::stat((victim / "letter.txt").c_str(), &letter), 0);
        const auto time = [](const struct timespec& t) {
            char text[48];
            std::snprintf(text, sizeof text, "%lld.%09ld", static_cast<long long>(t.tv_sec), t.tv_nsec);
            return std::string(text);
        };
        const std::string letterState = std::to_string(letter.st_dev) + " " + std::to_string(letter.st_ino) +
                                        " " + std::to_string(letter.st_size) + " " + time(letter.st_mtim) +
                                        " " + time(letter.st_ctim);
        const std::string journalText =
            "boot x\nfolder " + victim.string() + "\nfolder " + attacker.string() + "\ninplace " +
            (attacker / "payload").string() + " " + (victim / "letter.txt").string() + "\nstate " +
            (attacker / "payload").string() + " " + letterState + "\naside " +
            (victim / "private.txt").string() + " " + (attacker / "stolen").string() + "\nremoved " +
            (victim / "letter.txt").string() + " " + (victim / "letter.txt").string() + "\n";
        const fs::path state =
            (plant == Plant::InAnotherUsersFolder ? attacker : victim.parent_path()) / "state";
        const fs::path journals = ScopedStateFolder::Journals(state);
        const ScopedStateFolder stateFolder(state);
        if (plant == Plant::InAnotherUsersFolder) {
            // The other user makes a state folder of their own and points the victim at it.
            ASSERT_TRUE(AsUnprivilegedUser([&] {
                fs::create_directories(journals);
                ::chmod(journals.c_str(), 0700);
                Write(journals / tag, journalText);
            }));
        } else {
            fs::create_directories(journals);
            ::chmod(journals.c_str(), plant == Plant::FolderOpenToOthers ? 0755 : 0700);
            if (plant == Plant::Link) {
                Write(attacker / "journal", journalText);
                fs::create_symlink(attacker / "journal", journals / tag);
            } else {
                Write(journals / tag, journalText);
                ::chmod((journals / tag).c_str(), plant == Plant::WritableByOthers ? 0622 : 0600);
                if (plant == Plant::OwnedByAnotherUser) {
                    ASSERT_EQ(::chown((journals / tag).c_str(), kUnprivilegedUid, kUnprivilegedGid), 0);
                }
            }
        }

        const Started started = StartProgram();
        EXPECT_EQ(Read(victim / "letter.txt"), "the victim's own text");
        EXPECT_EQ(Read(victim / "private.txt"), "the victim's secret");
        EXPECT_FALSE(fs::exists(attacker / "stolen"));
        EXPECT_EQ(Read(attacker / "payload"), "the attacker's text");
        ASSERT_EQ(started.messages.size(), 1u);
        const std::string message = started.messages[0].ToUtf8();
        if (plant == Plant::InAnotherUsersFolder || plant == Plant::FolderOpenToOthers) {
            // The folder to mend: the other user's state folder, or the journal folder itself.
            const fs::path atFault = plant == Plant::InAnotherUsersFolder ? state : journals;
            EXPECT_TRUE(message.ends_with("\n" + atFault.string())) << message;
            EXPECT_TRUE(fs::exists(journals / tag) || fs::is_symlink(journals / tag)) << "left as it was";
        } else {
            EXPECT_NE(message.find((journals / tag).string()), std::string::npos) << message;
        }
    }
}

// Without HOME and XDG_STATE_HOME the journal folder is under the user's home from the password
// database, never in a shared folder; a home that cannot hold it means no journal, and the start
// says so.
TEST(HostileJournal, NoSharedFolderWithoutAHome)
{
    EXPECT_TRUE(AsUnprivilegedUser([] {
        ::unsetenv("HOME");
        ::unsetenv("XDG_STATE_HOME");
        const std::string folder = platform::WorkFileJournalFolder();
        const struct passwd* user = ::getpwuid(::geteuid());
        ASSERT_NE(user, nullptr);
        EXPECT_EQ(folder, std::string(user->pw_dir) + "/.local/state/zelkbrenvik/work-files");
        if (fs::exists(fs::path(user->pw_dir)))
            return;  // a user with a real home: the rest would write into it
        const Started started = StartProgram();
        EXPECT_NE(started.cleanup.folderProblem, platform::JournalFolderProblem::None);
        ASSERT_EQ(started.messages.size(), 1u);
        // No working file is made without a journal: no later start would know of it.
        TempDir files;
        std::string path;
        const int fd = platform::CreateWorkFile(files.path().string(), platform::WorkFileKind::Rewrite, path);
        EXPECT_LT(fd, 0);
        EXPECT_TRUE(SortedNamesIn(files.path()).empty());
        EXPECT_FALSE(fs::exists(fs::path(folder)));
    }));
}

// A kill during an in-place rewrite, then the user: writes the file anew with another program
// (keeping its modification time), or deletes it. The next start keeps the user's bytes, puts the
// old ones under a visible name beside the file and says another program changed the file; every
// later start names the copy again until the user removes it. A deleted file's copy goes. Either
// way the journal is done with.
TEST(KilledInPlace, TheUsersLaterChangeWins)
{
    enum class Then { Rewritten, Deleted };
    for (const Then then : {Then::Rewritten, Then::Deleted}) {
        SCOPED_TRACE(static_cast<int>(then));
        TempDir dir;
        const ScopedStateFolder state(dir / "state");
        fs::create_directory(dir / "files");
        const fs::path file = dir / "files" / "a.txt";
        Write(file, Lines("old", 1000));
        fs::create_hard_link(file, dir / "files" / "b.txt");
        StoppedCopy copy;
        ASSERT_TRUE(copy.Start(RewriteStep::InPlaceWritten, false,
                               [&] { RunOn(dir / "files", {"a.txt"}, OldToNewRequest()); }));
        copy.End('k');
        if (then == Then::Rewritten) {
            Write(dir / "user.txt", "the user's newer text\n");
            // Another program writes into the same file and gives it its old modification time.
            ASSERT_EQ(
                std::system(("cp '" + (dir / "user.txt").string() + "' '" + file.string() +
                             "' && touch -r '" + (dir / "user.txt").string() + "' '" + file.string() + "'")
                                .c_str()),
                0);
        } else {
            fs::remove(file);
            fs::remove(dir / "files" / "b.txt");
        }
        const Started started = StartProgram();
        EXPECT_EQ(started.cleanup.journals, 1);
        if (then == Then::Rewritten) {
            EXPECT_EQ(Read(file), "the user's newer text\n");
            ASSERT_EQ(started.cleanup.kept.size(), 1u);
            const std::string copy = started.cleanup.kept[0].copy;
            EXPECT_EQ(started.cleanup.kept[0].why, platform::KeptWhy::ChangedByOther);
            EXPECT_EQ(fs::path(copy), dir / "files" / "a（改写前）.txt") << "a name the user sees";
            EXPECT_EQ(Read(copy), Lines("old", 1000));
            ASSERT_EQ(started.messages.size(), 1u);
            const std::string message = started.messages[0].ToUtf8();
            EXPECT_NE(message.find(copy), std::string::npos) << message;
            EXPECT_NE(message.find("其他程序改动"), std::string::npos) << message;
            struct stat st {};
            ASSERT_EQ(::stat(copy.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, 0600u) << "the kept copy is the user's alone";
            EXPECT_TRUE(WorkFilesIn(dir / "files").empty());
            // Never retried, but named at every start while the copy is there.
            for (int start = 0; start < 2; ++start) {
                const Started again = StartProgram();
                EXPECT_EQ(again.cleanup.journals, 0);
                ASSERT_EQ(again.cleanup.kept.size(), 1u);
                EXPECT_EQ(again.cleanup.kept[0].why, platform::KeptWhy::Earlier);
                ASSERT_EQ(again.messages.size(), 1u);
                EXPECT_NE(again.messages[0].ToUtf8().find(copy), std::string::npos);
                EXPECT_EQ(again.messages[0].ToUtf8().find("其他程序改动"), std::string::npos)
                    << "the reminder blames no one again";
            }
            fs::remove(copy);
        } else {
            EXPECT_TRUE(started.cleanup.kept.empty());
            EXPECT_TRUE(started.messages.empty());
            EXPECT_TRUE(WorkFilesIn(dir / "files").empty());
        }
        // Once the user has dealt with the copy, a start finds nothing to do or tell.
        const std::vector<std::string> left = SortedNamesIn(dir / "files");
        const Started again = StartProgram();
        EXPECT_EQ(again.cleanup.journals, 0);
        EXPECT_TRUE(again.messages.empty());
        EXPECT_EQ(SortedNamesIn(dir / "files"), left);
    }
}

// A split that deleted its source completed; the process died later in the session. The next start
// does what the exit would have done: the kept source goes, it is not renamed back beside its parts.
TEST(KilledLater, ACompletedSplitsDeletedSourceStaysDeleted)
{
    TempDir dir;
    const ScopedStateFolder state(dir / "state");
    fs::create_directory(dir / "files");
    Write(dir / "files" / "whole.bin", std::string(4000, 'w'));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        BatchRequest request;
        request.settings = SplitColumnSettings{.method = SplitMethod::ByParts,
                                               .count = 2,
                                               .pathTemplate = DefaultSplitPathTemplate(),
                                               .deleteSource = true};
        RunOn(dir / "files", {"whole.bin"}, request);
        ::_exit(testing::Test::HasFailure() ? 1 : 0);  // a crash later: no normal exit
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_FALSE(fs::exists(dir / "files" / "whole.bin"));
    ASSERT_EQ(WorkFilesIn(dir / "files").size(), 1u) << "the source waits for undo";
    const std::vector<std::string> parts = SortedNamesIn(dir / "files");

    const Started started = StartProgram();
    EXPECT_EQ(started.cleanup.journals, 1);
    EXPECT_FALSE(fs::exists(dir / "files" / "whole.bin"));
    EXPECT_TRUE(WorkFilesIn(dir / "files").empty());
    EXPECT_EQ(SortedNamesIn(dir / "files").size(), parts.size() - 1) << "the parts stay";
    EXPECT_TRUE(started.messages.empty());
}

// A normal exit leaves no journal behind; a process that ends without it leaves one.
TEST(ProgramExit, RemovesTheJournal)
{
    for (const bool normalExit : {true, false}) {
        TempDir dir;
        const ScopedStateFolder state(dir / "state");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::string path;
            const int fd =
                platform::CreateWorkFile(dir.path().string(), platform::WorkFileKind::Rewrite, path);
            ::close(fd);
            ::unlink(path.c_str());
            if (normalExit)
                platform::EndWorkFileJournal();
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_EQ(SortedNamesIn(ScopedStateFolder::Journals(dir / "state")).size(), normalExit ? 0u : 1u);
    }
}

// The state folder read-only, by its permissions for an ordinary user and, where a mount namespace
// can be had, as a read-only mount, which stops root too. Made so just before a run's first
// journal line: every row is × with a reason naming the state folder, and no file is touched. A
// run killed later leaves a working file; the next start, with the state folder and the files'
// folder read-only, still reads the journal and names the file it cannot remove; the start after
// that, with both writable again, removes it.
TEST(ReadOnlyStateFolder, NoRowRunsWithoutItsJournalAndEveryLaterStartFindsWhatWasLeft)
{
    enum class How { Permissions, Mount };
    for (const How how : {How::Permissions, How::Mount}) {
        SCOPED_TRACE(how == How::Permissions ? "permissions" : "read-only mount");
        if (how == How::Mount && ::geteuid() != 0)
            continue;  // only root may make a mount namespace here
        TempDir dir;
        ::chmod(dir.path().c_str(), 0755);
        const fs::path files = dir / "files";
        const fs::path state = dir / "state";
        const std::vector<std::string> names = {"one.txt", "two.txt", "three.txt"};
        for (const std::string& name : names)
            Write(files / name, Lines("old", 50));
        fs::create_hard_link(files / "two.txt", files / "two-b.txt");
        fs::create_directory(state);
        ::chmod(state.c_str(), 0700);
        if (how == How::Permissions)
            GiveToUnprivilegedUser(dir.path());
        // Read-only, and back: by the permissions of everything below, or by a read-only bind mount.
        const auto makeReadOnly = [how](const fs::path& folder, bool readOnly) {
            if (how == How::Mount) {
                if (readOnly)
                    return ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
                           ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                                   nullptr) == 0;
                return ::umount(folder.c_str()) == 0;
            }
            bool ok = ::chmod(folder.c_str(), readOnly ? 0500 : 0700) == 0;
            for (const auto& entry : fs::recursive_directory_iterator(folder))
                ok = ::chmod(entry.path().c_str(), entry.is_directory() ? (readOnly ? 0500 : 0700)
                                                                        : (readOnly ? 0400 : 0600)) == 0 &&
                     ok;
            return ok;
        };
        const auto steps = [&] {
            const ScopedStateFolder folder(state);
            platform::EndWorkFileJournal();  // this process's journal is made at its first line
            std::map<std::string, struct stat> before;
            for (const std::string& name : names)
                ::stat((files / name).c_str(), &before[name]);
            ASSERT_TRUE(makeReadOnly(state, true));
            {
                RecordingHosts hosts;
                MemoryFileList list;
                AddRows(list, files, names);
                RunBatch(hosts.services, OldToNewRequest(), list, BatchMode::Execute);
                for (int row = 0; row < list.RowCount(); ++row)
                    EXPECT_TRUE(list.CellText(row, kColumnPreview).ToUtf8().starts_with("×"));
                // The failed paths, each with its reason.
                ASSERT_EQ(hosts.summaries.size(), 1u);
                const std::string failures = hosts.summaries[0].body.ToUtf8();
                for (const std::string& name : names)
                    EXPECT_NE(failures.find(name + "（无法写入状态文件夹的工作文件记录"), std::string::npos)
                        << failures;
            }
            for (const std::string& name : names) {
                struct stat now {};
                ::stat((files / name).c_str(), &now);
                EXPECT_EQ(Read(files / name), Lines("old", 50)) << name;
                EXPECT_EQ(now.st_ino, before[name].st_ino) << name;
                EXPECT_EQ(now.st_mtim.tv_nsec, before[name].st_mtim.tv_nsec) << name;
            }
            EXPECT_TRUE(WorkFilesIn(files).empty());
            {
                // Renames where the file system cannot refuse a taken name by itself take each step
                // into the journal first: refused the same way, and said so.
                const NoReplaceStandIn noReplace;
                RecordingHosts hosts;
                MemoryFileList list;
                AddRows(list, files, names);
                RunBatch(hosts.services, NewExtensionRequest("bak"_t), list, BatchMode::Execute);
                ASSERT_EQ(hosts.summaries.size(), 1u);
                const std::string failures = hosts.summaries[0].body.ToUtf8();
                for (const std::string& name : names) {
                    EXPECT_TRUE(fs::exists(files / name)) << name;
                    EXPECT_NE(failures.find(name + "（无法写入状态文件夹的工作文件记录"), std::string::npos)
                        << failures;
                }
            }
            ASSERT_TRUE(makeReadOnly(state, false));

            // A copy killed with its new file written, before it took the name.
            StoppedCopy copy;
            ASSERT_TRUE(copy.Start(RewriteStep::NewFileWritten, false,
                                   [&] { RunOn(files, {"one.txt"}, OldToNewRequest()); }));
            copy.End('k');
            const std::vector<std::string> left = WorkFilesIn(files);
            ASSERT_EQ(left.size(), 1u);

            ASSERT_TRUE(makeReadOnly(state, true));
            ASSERT_TRUE(makeReadOnly(files, true));
            const Started readOnly = StartProgram();
            EXPECT_EQ(readOnly.cleanup.journals, 1);
            EXPECT_EQ(readOnly.cleanup.notRemoved, std::vector<std::string>{(files / left[0]).string()});
            ASSERT_EQ(readOnly.messages.size(), 1u);
            EXPECT_NE(readOnly.messages[0].ToUtf8().find(left[0]), std::string::npos)
                << readOnly.messages[0].ToUtf8();
            ASSERT_TRUE(makeReadOnly(files, false));
            ASSERT_TRUE(makeReadOnly(state, false));

            const Started writable = StartProgram();
            EXPECT_EQ(writable.cleanup.journals, 1) << "the journal stayed for this start";
            EXPECT_TRUE(WorkFilesIn(files).empty());
            EXPECT_TRUE(writable.cleanup.notRemoved.empty());
            EXPECT_EQ(Read(files / "one.txt"), Lines("old", 50));
            EXPECT_EQ(StartProgram().cleanup.journals, 0);
        };
        if (how == How::Permissions) {
            EXPECT_TRUE(AsUnprivilegedUser(steps));
            continue;
        }
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (::unshare(CLONE_NEWNS) != 0 ||
                ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
                ::_exit(77);
            steps();
            ::_exit(testing::Test::HasFailure() ? 1 : 0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 77)
            continue;  // no mount namespace can be made here
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "see the failures above";
    }
}
