// A process killed in the middle of a rewrite, then the next start: every file holds its old or
// its new bytes, and no hidden working file of the killed process remains. What other processes
// (or other programs) keep is left alone.
#include "batch/cipher/FileCipher.h"
#include "batch/columns/CipherColumn.h"
#include "batch/columns/TagEditSettings.h"
#include "batch/columns/TextContentSettings.h"
#include "batch/run/RunBatch.h"
#include "batch/undo/UndoEngine.h"
#include "platform/ProcessIdentity.h"
#include "platform/rewrite/SafeRewrite.h"
#include "platform/rewrite/journal/LeftoverCleanup.h"
#include "platform/rewrite/journal/WorkFileJournal.h"
#include "support/BatchTestKit.h"
#include "support/Mp3Files.h"
#include "support/OnOneCore.h"
#include "support/TempDir.h"
#include "tags/TagEngine.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <set>

using namespace batchtest;
namespace fs = std::filesystem;

namespace {

RewriteStep gKillAt = RewriteStep::Placed;

void KillAtChosenStep(RewriteStep step)
{
    if (step == gKillAt)
        ::raise(SIGKILL);
}

// The state folder of the test: the journals of the processes it starts, and nothing else's.
class StateFolder {
public:
    StateFolder()
    {
        if (const char* old = std::getenv("XDG_STATE_HOME"))
            saved_ = old;
        ::setenv("XDG_STATE_HOME", dir_.path().c_str(), 1);
    }
    ~StateFolder()
    {
        if (saved_)
            ::setenv("XDG_STATE_HOME", saved_->c_str(), 1);
        else
            ::unsetenv("XDG_STATE_HOME");
    }

private:
    TempDir dir_;
    std::optional<std::string> saved_;
};

std::vector<std::string> HiddenWorkFiles(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with(".zb-"))
            names.push_back(entry.path().filename().string());
    return names;
}

BatchRequest DesRequest()
{
    BatchRequest request;
    request.settings =
        CipherColumnSettings{.encrypt = true, .algorithm = CipherAlgorithm::Des, .key = Text("k")};
    return request;
}

BatchRequest TagRequest()
{
    TagEditSettings settings;
    settings.artist = Text("someone");
    settings.versionFlags = {1, 1, 0};
    BatchRequest request;
    request.settings = settings;
    return request;
}

// 文本 replacing each "an old line" (11 bytes) with a shorter or a longer text.
BatchRequest ReplaceLineRequest(const char* with)
{
    BatchRequest request;
    request.settings = TextContentSettings{.mode = TextContentSettings::Mode::Replace,
                                           .matchText = Text("an old line"),
                                           .replaceTemplate = Text::FromUtf8(with)};
    return request;
}

BatchRequest ShorterRequest()
{
    return ReplaceLineRequest("a line");
}

BatchRequest LongerRequest()
{
    return ReplaceLineRequest("a much longer line");
}

// The run, and with `undoToo` its undo after it; the hook is set for the undo alone then.
void RunOn(const fs::path& folder, const std::string& name, const BatchRequest& request, bool undoToo = false,
           RewriteStepHook hook = nullptr)
{
    RecordingHosts hosts;
    hosts.services.Tags().LoadGenreNames(1);
    MemoryFileList list;
    AddRows(list, folder, {name});
    SetRewriteStepHook(undoToo ? nullptr : hook);
    RunBatch(hosts.services, request, list, BatchMode::Execute);
    if (undoToo) {
        SetRewriteStepHook(hook);
        MemoryFileList undone;
        UndoBatchRun(hosts.services, 0, undone);
    }
}

}  // namespace

TEST(KilledRewrite, TheNextStartLeavesOldOrNewBytesAndNoWorkingFile)
{
    enum class Expect { Old, New };
    struct Case {
        const char* what;
        std::function<BatchRequest()> request;
        std::string name;
        std::string content;
        bool hardLinked;
        RewriteStep killAt;
        Expect expect;  // for an undo: Old is what the run found, New what it left
        bool undo = false;
        bool oneCore = false;  // the run's own thread puts files in place a batch at a time
    };
    std::string text;
    for (int i = 0; i < 20000; ++i)
        text += "an old line\n";
    const Case cases[] = {
        {"文本, new file written", OldToNewRequest, "a.txt", text, false, RewriteStep::NewFileWritten,
         Expect::Old},
        {"文本, placed", OldToNewRequest, "a.txt", text, false, RewriteStep::Placed, Expect::New},
        {"文本 on one core, new file written", OldToNewRequest, "a.txt", text, false,
         RewriteStep::NewFileWritten, Expect::Old, false, true},
        {"文本 on one core, placed", OldToNewRequest, "a.txt", text, false, RewriteStep::Placed, Expect::New,
         false, true},
        {"undo of 文本 on one core, new file written", OldToNewRequest, "a.txt", text, false,
         RewriteStep::NewFileWritten, Expect::New, true, true},
        {"文本 in place, old bytes kept", OldToNewRequest, "a.txt", text, true, RewriteStep::OriginalKept,
         Expect::Old},
        {"文本 in place, half written", OldToNewRequest, "a.txt", text, true, RewriteStep::InPlaceWritten,
         Expect::Old},
        {"文本 in place, placed", OldToNewRequest, "a.txt", text, true, RewriteStep::Placed, Expect::New},
        // Killed right after the file was cut: a shorter file holds the whole new bytes then, which
        // are as much the process's own as a longer file's.
        {"文本 in place shortening, cut", ShorterRequest, "a.txt", text, true, RewriteStep::InPlaceCut,
         Expect::Old},
        {"文本 in place lengthening, cut", LongerRequest, "a.txt", text, true, RewriteStep::InPlaceCut,
         Expect::Old},
        {"undo of a lengthening 文本 in place, cut", LongerRequest, "a.txt", text, true,
         RewriteStep::InPlaceCut, Expect::New, true},
        {"undo of a shortening 文本 in place, cut", ShorterRequest, "a.txt", text, true,
         RewriteStep::InPlaceCut, Expect::New, true},
        {"undo of a lengthening 文本 in place, half written", LongerRequest, "a.txt", text, true,
         RewriteStep::InPlaceWritten, Expect::New, true},
        {"密钥, new file written", DesRequest, "s.bin", text, false, RewriteStep::NewFileWritten,
         Expect::Old},
        {"密钥 in place, half written", DesRequest, "s.bin", text, true, RewriteStep::InPlaceWritten,
         Expect::Old},
        {"曲目x, between ID3v1 and ID3v2", TagRequest, "a.mp3", Mp3WithId3v1("t"), false, RewriteStep::Staged,
         Expect::Old},
        {"曲目x, both tags written", TagRequest, "a.mp3", Mp3WithId3v1("t"), false,
         RewriteStep::NewFileWritten, Expect::Old},
        {"曲目x, placed", TagRequest, "a.mp3", Mp3WithId3v1("t"), false, RewriteStep::Placed, Expect::New},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StateFolder state;
        TempDir dir;
        // What the run makes of the file when nothing stops it.
        Write(dir / "reference" / c.name, c.content);
        RunOn(dir / "reference", c.name, c.request());
        const std::string newBytes = Read(dir / "reference" / c.name);
        ASSERT_NE(newBytes, c.content);

        Write(dir / "work" / c.name, c.content);
        if (c.hardLinked)
            fs::create_hard_link(dir / "work" / c.name, dir / "work" / "second-name");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            gKillAt = c.killAt;
            const OnOneCore pinned(c.oneCore);
            RunOn(dir / "work", c.name, c.request(), c.undo, KillAtChosenStep);
            ::_exit(3);  // the step was never reached
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child must die at the step";

        if (c.killAt != RewriteStep::Placed) {
            EXPECT_FALSE(HiddenWorkFiles(dir / "work").empty()) << "the kill left the cleanup work to do";
        }
        // A working file of this (running) process, and one of another program, stay.
        const std::string ownTag = platform::ProcessTag();
        Write(dir / "work" / (platform::WorkFilePrefix(platform::WorkFileKind::Rewrite, ownTag) + "live"),
              "x");
        Write(dir / "work" / ".zb-rewrite-not-ours", "y");

        const platform::LeftoverCleanup cleaned = platform::RemoveLeftoversOfEndedProcesses();
        EXPECT_EQ(cleaned.journals, 1);
        const std::string bytes = Read(dir / "work" / c.name);
        EXPECT_TRUE(bytes == (c.expect == Expect::Old ? c.content : newBytes))
            << "the file holds " << bytes.size()
            << " bytes that are neither its old nor its new ones as expected";
        if (c.hardLinked) {
            EXPECT_EQ(Read(dir / "work" / "second-name"), bytes) << "both names see one file";
        }
        EXPECT_TRUE(cleaned.kept.empty()) << "no other program is blamed: " << cleaned.kept[0].copy;
        const std::vector<std::string> left = HiddenWorkFiles(dir / "work");
        const std::vector<std::string> expectedLeft = {
            ".zb-rewrite-" + ownTag + "-live",
            ".zb-rewrite-not-ours",
        };
        EXPECT_EQ(std::set<std::string>(left.begin(), left.end()),
                  std::set<std::string>(expectedLeft.begin(), expectedLeft.end()));
        EXPECT_EQ(platform::RemoveLeftoversOfEndedProcesses().journals, 0)
            << "the journal went with its files";
    }
}

// A journal of a process that still runs is left alone, with its files.
TEST(KilledRewrite, FilesOfAProcessThatStillRunsStay)
{
    StateFolder state;
    TempDir dir;
    Write(dir / "a.txt", "old text");
    int ready[2], release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Makes a working file and waits, alive, until the parent has tried its cleanup.
        std::string path;
        const int fd = platform::CreateWorkFile(dir.path().string(), platform::WorkFileKind::Rewrite, path);
        char byte = fd >= 0 ? 1 : 0;
        [[maybe_unused]] const ssize_t told = ::write(ready[1], &byte, 1);
        [[maybe_unused]] const ssize_t released = ::read(release[0], &byte, 1);
        ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 1);
    EXPECT_EQ(platform::RemoveLeftoversOfEndedProcesses().journals, 0);
    EXPECT_EQ(HiddenWorkFiles(dir.path()).size(), 1u) << "a running process keeps its working file";
    ASSERT_EQ(::write(release[1], &byte, 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // It ended without removing its file (as a killed process would): now it goes.
    EXPECT_EQ(platform::RemoveLeftoversOfEndedProcesses().journals, 1);
    EXPECT_TRUE(HiddenWorkFiles(dir.path()).empty());
    EXPECT_EQ(Read(dir / "a.txt"), "old text");
    for (int fd : {ready[0], ready[1], release[0], release[1]})
        ::close(fd);
}
