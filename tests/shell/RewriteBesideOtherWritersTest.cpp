// A rewrite while other programs write the same file, and with the state folder on a full disk:
// nothing another program wrote is lost unless the row says ×, and no file is touched before its
// journal lines are written. The other programs are real processes.
#include "batch/columns/TextContentSettings.h"
#include "batch/run/FailureReason.h"
#include "batch/run/RunBatch.h"
#include "core/files/SafeRewrite.h"
#include "platform/WorkFileJournal.h"
#include "support/BatchTestKit.h"
#include "support/ScopedStateFolder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <optional>

using namespace batchtest;
namespace fs = std::filesystem;

namespace otherwriters {

// 文本 inserting a line at the file's start: every run rewrites the file.
BatchRequest InsertLineRequest()
{
    BatchRequest request;
    request.settings = TextContentSettings{.mode = TextContentSettings::Mode::Position,
                                           .insertTemplate = Text("inserted\r\n"),
                                           .positionType = TextContentSettings::PositionType::FileStart};
    return request;
}

struct RowOutcome {
    bool failed = false;
    std::string summary;  // the failed paths, each with its reason
};

RowOutcome RunOn(const fs::path& file, const BatchRequest& request)
{
    RecordingHosts hosts;
    MemoryFileList list;
    AddRows(list, file.parent_path(), {file.filename().string()});
    RunBatch(hosts.services, request, list, BatchMode::Execute);
    RowOutcome outcome;
    outcome.failed = !hosts.summaries.empty();
    if (outcome.failed)
        outcome.summary = hosts.summaries[0].body.ToUtf8();
    return outcome;
}

// A shell command run as its own process; true when it succeeded.
bool Shell(const std::string& command)
{
    return std::system(command.c_str()) == 0;
}

std::string Quoted(const fs::path& path)
{
    return "'" + path.string() + "'";
}

// What another program does at the chosen step of the rewrite.
std::string gCommand;
RewriteStep gAt = RewriteStep::Placed;
bool gDone = false;

void OtherProgramAtStep(RewriteStep step)
{
    if (step != gAt || gDone)
        return;
    gDone = true;
    [[maybe_unused]] const int status = std::system(gCommand.c_str());
}

}  // namespace otherwriters

using namespace otherwriters;

// Another program saves (by rename or by writing into the file), appends, or holds the file open
// for writing at the last moment of the rewrite; for a file with one name and one with two. The
// row is ×, and the file holds what the other program made of it.
TEST(OtherWriter, AtTheLastMomentMakesTheRowFailAndKeepsItsBytes)
{
    enum class Other { SavesByRename, Appends, HoldsOpenForWriting };
    struct Case {
        const char* what;
        Other other;
        bool twoNames;
        RewriteStep at;
    };
    const Case cases[] = {
        {"save by rename, one name", Other::SavesByRename, false, RewriteStep::NewFileWritten},
        {"append, one name", Other::Appends, false, RewriteStep::NewFileWritten},
        {"held open for writing, one name", Other::HoldsOpenForWriting, false, RewriteStep::NewFileWritten},
        {"append after the copy, two names", Other::Appends, true, RewriteStep::NewFileWritten},
        {"append before the truncate, two names", Other::Appends, true, RewriteStep::InPlaceWritten},
    };
    const std::string oldText = std::string(300000, 'o') + "\r\nlast line\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const ScopedStateFolder state(dir / "state");
        const fs::path file = dir / "a.txt";
        Write(file, oldText);
        if (c.twoNames)
            fs::create_hard_link(file, dir / "b.txt");
        pid_t holder = -1;
        switch (c.other) {
            case Other::SavesByRename:
                gCommand = "printf saved > " + Quoted(dir / "tmp") + " && mv " + Quoted(dir / "tmp") + " " +
                           Quoted(file);
                break;
            case Other::Appends:
                gCommand = "printf 'appended\\r\\n' >> " + Quoted(file);
                break;
            case Other::HoldsOpenForWriting:
                gCommand.clear();
                holder = ::fork();
                ASSERT_GE(holder, 0);
                if (holder == 0) {
                    ::execl("/bin/sh", "sh", "-c", ("exec 3>>" + Quoted(file) + "; sleep 30").c_str(),
                            static_cast<char*>(nullptr));
                    ::_exit(127);
                }
                for (int i = 0; i < 500 && !Shell("ls -l /proc/" + std::to_string(holder) +
                                                  "/fd 2>/dev/null | grep -q " + Quoted(file));
                     ++i)
                    ::usleep(10000);
                break;
        }
        gAt = c.at;
        gDone = false;
        SetRewriteStepHook(gCommand.empty() ? nullptr : OtherProgramAtStep);
        const RowOutcome outcome = RunOn(file, InsertLineRequest());
        SetRewriteStepHook(nullptr);
        if (holder > 0) {
            ::kill(holder, SIGKILL);
            ::waitpid(holder, nullptr, 0);
        }
        EXPECT_TRUE(outcome.failed) << "the row is ×";
        const std::string now = Read(file);
        switch (c.other) {
            case Other::SavesByRename:
                EXPECT_EQ(now, "saved");
                break;
            case Other::Appends: {
                // Where the new bytes were in the file already, nothing more of the rewrite's goes
                // in: the file stays as both left it, the old bytes beside it, named by the row.
                const bool newBytesIn = c.at == RewriteStep::InPlaceWritten;
                const std::string before = newBytesIn ? "inserted\r\n" + oldText : oldText;
                EXPECT_TRUE(now == before + "appended\r\n")
                    << "the bytes before the append with the append after them: " << now.size()
                    << " bytes, starting " << now.substr(0, 12) << ", ending " << now.substr(now.size() - 24);
                const fs::path kept = dir / "a（改写前）.txt";
                EXPECT_EQ(fs::exists(kept), newBytesIn);
                if (newBytesIn) {
                    EXPECT_EQ(Read(kept), oldText);
                    EXPECT_NE(outcome.summary.find("a（改写前）.txt"), std::string::npos) << outcome.summary;
                }
                break;
            }
            case Other::HoldsOpenForWriting:
                EXPECT_EQ(now, oldText);
                EXPECT_NE(outcome.summary.find(FailureReasonOf(EBUSY).ToUtf8()), std::string::npos)
                    << outcome.summary;
                break;
        }
        if (c.twoNames) {
            EXPECT_EQ(Read(dir / "b.txt"), now) << "both names see one file";
        }
    }
}

// A second process appends a line every millisecond, opening and closing the file each time,
// while the file is rewritten over and over: every line it wrote is in the file at the end.
TEST(OtherWriter, AppendingThroughoutLosesNoLine)
{
    for (const bool twoNames : {false, true}) {
        SCOPED_TRACE(twoNames ? "two names" : "one name");
        TempDir dir;
        const ScopedStateFolder state(dir / "state");
        const fs::path file = dir / "log.txt";
        Write(file, std::string(200000, 'x') + "\r\n");
        if (twoNames)
            fs::create_hard_link(file, dir / "other-name.txt");
        const pid_t appender = ::fork();
        ASSERT_GE(appender, 0);
        if (appender == 0) {
            for (int line = 1; line <= 400; ++line) {
                std::ofstream(file, std::ios::app) << "appended " << line << "\r\n";
                ::usleep(1000);
            }
            ::_exit(0);
        }
        int rewritten = 0;
        for (int run = 0; run < 40; ++run)
            rewritten += RunOn(file, InsertLineRequest()).failed ? 0 : 1;
        int status = 0;
        ASSERT_EQ(::waitpid(appender, &status, 0), appender);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        const std::string text = Read(file);
        for (int line = 1; line <= 400; ++line)
            ASSERT_NE(text.find("appended " + std::to_string(line) + "\r\n"), std::string::npos)
                << "line " << line << " is lost (" << rewritten << " of 40 runs rewrote the file)";
    }
}

// The state folder on a full file system (a small tmpfs of the test's own, in a mount namespace
// of its own): the row is × with a reason that names the state folder and the full disk, and the
// file keeps its bytes, inode and times; a file with two names too.
TEST(FullStateFolder, TheRowFailsAndTheFileIsUntouched)
{
    TempDir dir;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            ::_exit(77);
        const fs::path state = dir / "state";
        fs::create_directory(state);
        if (::mount("tmpfs", state.c_str(), "tmpfs", 0, "size=64k,mode=0700") != 0)
            ::_exit(77);
        // The journal folder as the program makes it (private), before the disk is full.
        for (const fs::path& folder : {state / "zelkbrenvik", state / "zelkbrenvik" / "work-files"})
            if (::mkdir(folder.c_str(), 0700) != 0)
                ::_exit(78);
        {
            std::ofstream filler(state / "filler", std::ios::binary);
            const std::string block(4096, 'f');
            while (filler.write(block.data(), block.size()) && filler.flush()) {
            }
        }
        const ScopedStateFolder folder(state);
        for (const bool twoNames : {false, true}) {
            SCOPED_TRACE(twoNames ? "two names" : "one name");
            const fs::path file = dir / (twoNames ? "two.txt" : "one.txt");
            Write(file, "an old line\r\n");
            if (twoNames)
                fs::create_hard_link(file, dir / "two-b.txt");
            struct stat before {
            }, after{};
            ::stat(file.c_str(), &before);
            const RowOutcome outcome = RunOn(file, OldToNewRequest());
            ::stat(file.c_str(), &after);
            EXPECT_TRUE(outcome.failed);
            EXPECT_NE(outcome.summary.find("状态文件夹"), std::string::npos) << outcome.summary;
            EXPECT_NE(outcome.summary.find("磁盘空间不足"), std::string::npos) << outcome.summary;
            EXPECT_EQ(Read(file), "an old line\r\n");
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
            EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
            for (const auto& entry : fs::directory_iterator(dir.path()))
                EXPECT_FALSE(platform::IsWorkFileName(entry.path().filename().string())) << entry.path();
        }
        ::_exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "no mount namespace or tmpfs can be made here";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "see the failures above";
}
