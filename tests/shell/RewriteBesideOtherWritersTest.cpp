// A rewrite while other programs write the same file, and with the state folder on a full disk:
// nothing another program wrote is lost unless the row says ×, and no file is touched before its
// journal lines are written. The other programs are real processes.
#include "batch/columns/TextContentSettings.h"
#include "batch/run/FailureReason.h"
#include "batch/run/RunBatch.h"
#include "platform/rewrite/SafeRewrite.h"
#include "platform/rewrite/journal/LeftoverCleanup.h"
#include "platform/rewrite/journal/WorkFileJournal.h"
#include "shell/LeftoverNotice.h"
#include "support/BatchTestKit.h"
#include "support/Concatenated.h"
#include "support/FuseBindMount.h"
#include "support/OnOneCore.h"
#include "support/ScopedStateFolder.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <new>
#include <optional>
#include <random>

using namespace batchtest;
namespace fs = std::filesystem;

namespace otherwriters {

// 文本 inserting a line at the file's start: every run rewrites the file.
BatchRequest InsertLineRequest()
{
    return InsertAtFileStartRequest(Text("inserted\r\n"));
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
    return Concatenated("'", path.string(), "'");
}

// A process that holds `path` open for reading until it is ended.
pid_t StartReader(const std::string& path)
{
    int ready[2];
    if (::pipe(ready) != 0)
        return -1;
    const pid_t reader = ::fork();
    if (reader == 0) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        char byte = fd >= 0 ? 1 : 0;
        [[maybe_unused]] const ssize_t told = ::write(ready[1], &byte, 1);
        for (;;)
            ::pause();
    }
    char byte = 0;
    const bool opened = reader > 0 && ::read(ready[0], &byte, 1) == 1 && byte == 1;
    ::close(ready[0]);
    ::close(ready[1]);
    if (!opened && reader > 0) {
        ::kill(reader, SIGKILL);
        ::waitpid(reader, nullptr, 0);
        return -1;
    }
    return reader;
}

// Whether the process or one of its descendants waits on a file's lease.
bool WaitsOnALease(pid_t process)
{
    const std::string at = "/proc/" + std::to_string(process);
    std::string waitsIn;
    std::getline(std::ifstream(at + "/wchan"), waitsIn);
    if (waitsIn.find("break_lease") != std::string::npos)
        return true;
    std::ifstream children(at + "/task/" + std::to_string(process) + "/children");
    for (pid_t child = 0; children >> child;)
        if (WaitsOnALease(child))
            return true;
    return false;
}

// Starts `command` as a process of its own and waits until it has ended or waits itself on the
// rewrite's write lease (a write in place holds one where it can: the command then writes once
// the rewrite lets it go). Returns the process still to be waited for, or -1.
pid_t RunOtherProgram(const std::string& command)
{
    const pid_t other = ::fork();
    if (other == 0) {
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    for (int look = 0; other > 0 && look < 20000; ++look) {
        if (::waitpid(other, nullptr, WNOHANG) == other)
            return -1;
        if (WaitsOnALease(other))
            return other;
        ::usleep(50);
    }
    return other;
}

// What another program does at the chosen step of the rewrite.
std::string gCommand;
RewriteStep gAt = RewriteStep::Placed;
bool gDone = false;
pid_t gOther = -1;  // the other program, where it waits on the rewrite's lease

void OtherProgramAtStep(RewriteStep step)
{
    if (step != gAt || gDone)
        return;
    gDone = true;
    gOther = RunOtherProgram(gCommand);
}

// The rewrite has ended: the other program, which may have waited on it, has done its part too,
// and a process that held the file open (`holder`, where positive) is ended.
void WaitForOtherProgram(pid_t holder = 0)
{
    if (gOther > 0)
        ::waitpid(gOther, nullptr, 0);
    gOther = -1;
    if (holder > 0) {
        ::kill(holder, SIGKILL);
        ::waitpid(holder, nullptr, 0);
    }
}

// What a second program writes inside the file, and where: 25 bytes over whatever is there.
const std::string kTheirs = "OTHER-PROGRAM-WROTE-THIS!";
std::uint64_t gTheirOffset = 0;
int gChunkLooks = 0;   // looks at the file before a chunk, so far
int gWriteAtLook = 0;  // the look before which the other program writes; 0: at gAt instead

void OtherProgramWritesInside(const fs::path& file)
{
    gCommand = "printf '%s' '" + kTheirs + "' | dd of='" + file.string() +
               "' bs=25 seek=" + std::to_string(gTheirOffset) + " oflag=seek_bytes conv=notrunc status=none";
}

void WriteAtChosenMoment(RewriteStep step)
{
    if (gDone)
        return;
    const bool now =
        gWriteAtLook > 0 ? step == RewriteStep::InPlaceChunk && ++gChunkLooks == gWriteAtLook : step == gAt;
    if (!now)
        return;
    gDone = true;
    gOther = RunOtherProgram(gCommand);
}

// 文本 inserting `line` at the start of each file.
BatchRequest InsertRequest(const char* line)
{
    BatchRequest request = InsertLineRequest();
    std::get<TextContentSettings>(request.settings).insertTemplate = Text::FromUtf8(line);
    return request;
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
        {"held open for writing, two names", Other::HoldsOpenForWriting, true, RewriteStep::NewFileWritten},
        {"append after the copy, two names", Other::Appends, true, RewriteStep::NewFileWritten},
        {"append before the truncate, two names", Other::Appends, true, RewriteStep::InPlaceWritten},
    };
    const std::string oldText = std::string(300000, 'o') + "\r\nlast line\r\n";
    // On one core the run's own thread puts its files in place a batch at a time.
    for (const bool oneCore : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(CoresOf(oneCore));
            const OnOneCore pinned(oneCore);
            TempDir dir;
            const ScopedStateFolder state(dir / "state");
            const fs::path file = dir / "a.txt";
            Write(file, oldText);
            if (c.twoNames)
                fs::create_hard_link(file, dir / "b.txt");
            pid_t holder = -1;
            switch (c.other) {
                case Other::SavesByRename:
                    gCommand = "printf saved > " + Quoted(dir / "tmp") + " && mv " + Quoted(dir / "tmp") +
                               " " + Quoted(file);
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
            WaitForOtherProgram(holder);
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
                        << " bytes, starting " << now.substr(0, 12) << ", ending "
                        << now.substr(now.size() - 24);
                    const fs::path kept = dir / "a（改写前）.txt";
                    EXPECT_EQ(fs::exists(kept), newBytesIn);
                    if (newBytesIn) {
                        EXPECT_EQ(Read(kept), oldText);
                        EXPECT_NE(outcome.summary.find("a（改写前）.txt"), std::string::npos)
                            << outcome.summary;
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
    for (const bool oneCore : {false, true})
        for (const bool twoNames : {false, true}) {
            SCOPED_TRACE(twoNames ? "two names" : "one name");
            SCOPED_TRACE(CoresOf(oneCore));
            const OnOneCore pinned(oneCore);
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

// A second program writes 25 bytes inside a large file with two names while it is rewritten in
// place: before each of the write's chunks, right after its last one and right after the file is
// cut, near its start, in its middle and near its end. Whatever the row says, the other program's
// bytes are in the file afterwards; a √ row's change is there too, and a × row names where the old
// bytes are kept.
TEST(OtherWriter, WritingInsideAFileWithTwoNamesLosesNoByte)
{
    constexpr int kChunks = 4;  // the write goes a MiB at a time
    std::string oldText;
    for (int i = 0; oldText.size() < (kChunks - 1) * (1u << 20) + 4000; ++i)
        oldText += "line " + std::to_string(i) + " old\r\n";
    std::string newText = oldText;
    for (std::size_t at = 0; (at = newText.find("old", at)) != std::string::npos; at += 3)
        newText.replace(at, 3, "new");
    struct Moment {
        int look;  // before the write's look at the file before this chunk (1 is before any byte)
        RewriteStep step;
    };
    std::vector<Moment> moments;
    for (int look = 1; look <= kChunks; ++look)
        moments.push_back({look, RewriteStep::InPlaceChunk});
    moments.push_back({0, RewriteStep::InPlaceWritten});
    moments.push_back({0, RewriteStep::InPlaceCut});
    const std::uint64_t offsets[] = {1000, oldText.size() / 2, oldText.size() - 100};
    int rounds = 0, failedRows = 0, lost = 0, changesMissing = 0;
    // Held open for reading by a third program, the file cannot be leased: the write in place
    // then sees the other write only by comparing bytes (before the first and second chunks, and
    // behind the whole write, are enough for that).
    for (const bool heldForReading : {false, true})
        for (const Moment& moment : moments)
            for (const std::uint64_t offset : offsets) {
                if (heldForReading && (moment.look > 2 || moment.step == RewriteStep::InPlaceCut))
                    continue;
                SCOPED_TRACE(testing::Message()
                             << "look " << moment.look << ", step " << static_cast<int>(moment.step)
                             << ", offset " << offset << (heldForReading ? ", held open for reading" : ""));
                TempDir dir;
                const ScopedStateFolder state(dir / "state");
                platform::EndWorkFileJournal();  // the next one is made in this state folder
                const fs::path file = dir / "a.txt";
                Write(file, oldText);
                fs::create_hard_link(file, dir / "b.txt");
                const pid_t reader = heldForReading ? StartReader(file.string()) : 0;
                ASSERT_GE(reader, 0);
                gTheirOffset = offset;
                OtherProgramWritesInside(file);
                gAt = moment.step;
                gWriteAtLook = moment.look;
                gChunkLooks = 0;
                gDone = false;
                SetRewriteStepHook(WriteAtChosenMoment);
                const RowOutcome outcome = RunOn(file, OldToNewRequest());
                SetRewriteStepHook(nullptr);
                WaitForOtherProgram(reader);
                ASSERT_TRUE(gDone) << "the moment came";
                ++rounds;
                const std::string now = Read(file);
                EXPECT_EQ(Read(dir / "b.txt"), now) << "both names see one file";
                const bool theirsThere = now.size() >= offset + kTheirs.size() &&
                                         now.compare(offset, kTheirs.size(), kTheirs) == 0;
                EXPECT_TRUE(theirsThere) << "the other program's bytes are lost";
                lost += theirsThere ? 0 : 1;
                // The file without the other program's bytes: what this program left.
                std::string ours = now;
                if (theirsThere)
                    ours.replace(offset, kTheirs.size(), newText.substr(offset, kTheirs.size()));
                const fs::path kept = dir / "a（改写前）.txt";
                if (!outcome.failed) {
                    EXPECT_EQ(ours.size(), newText.size());
                    EXPECT_TRUE(ours == newText) << "a √ row's change is in the file";
                    changesMissing += ours == newText ? 0 : 1;
                    EXPECT_FALSE(fs::exists(kept));
                    continue;
                }
                ++failedRows;
                EXPECT_NE(outcome.summary.find("文件在改写期间被改动"), std::string::npos) << outcome.summary;
                if (moment.look == 1) {
                    // Nothing of the rewrite went in: the file is the old one with the other's write.
                    EXPECT_FALSE(fs::exists(kept));
                    continue;
                }
                EXPECT_TRUE(fs::exists(kept)) << "the old bytes are kept beside the file";
                if (!fs::exists(kept))
                    continue;
                EXPECT_EQ(Read(kept), oldText);
                EXPECT_NE(outcome.summary.find("a（改写前）.txt"), std::string::npos) << outcome.summary;
                // No later start restores anything over the other program's bytes; every one names the copy.
                RecordingHosts hosts;
                const platform::LeftoverCleanup cleanup = RemoveLeftoversAndTell();
                EXPECT_EQ(Read(file), now);
                ASSERT_EQ(cleanup.kept.size(), 1u);
                EXPECT_EQ(fs::path(cleanup.kept[0].copy), kept);
            }
    std::printf("%d moments: %d rows ×, %d with the other program's bytes lost, %d √ without their change\n",
                rounds, failedRows, lost, changesMissing);
}

// A write in place killed halfway; at the next start, as it gives the file its old bytes back,
// another program writes 25 bytes inside the file at the look before one of its chunks, with the
// file leased (nothing else has it open) or not (a third program holds it open for reading). The
// other program's bytes are in the file afterwards, and the old bytes are either back in the file
// around them or kept beside it under a visible name.
namespace restoring {

int gLooks = 0;
int gWriteAtLook = 0;

void WriteAtRestoreLook(RewriteStep step)
{
    if (step != RewriteStep::RestoreChunk || ++gLooks != gWriteAtLook || gDone)
        return;
    gDone = true;
    gOther = RunOtherProgram(gCommand);
}

void KillAtThirdChunk(RewriteStep step)
{
    if (step == RewriteStep::InPlaceChunk && ++gLooks == 3)
        ::raise(SIGKILL);
}

}  // namespace restoring

TEST(OtherWriter, WritingWhileALaterStartPutsOldBytesBackLosesNoByte)
{
    std::string oldText;
    for (int i = 0; oldText.size() < 3 * (1u << 20) + 4000; ++i)
        oldText += "line " + std::to_string(i) + " old\r\n";
    const std::uint64_t offsets[] = {1000, oldText.size() / 2, oldText.size() - 100};
    for (const bool heldForReading : {false, true})
        for (const int look : {1, 2, 4})
            for (const std::uint64_t offset : offsets) {
                SCOPED_TRACE(testing::Message() << "look " << look << ", offset " << offset
                                                << (heldForReading ? ", held open for reading" : ""));
                TempDir dir;
                const ScopedStateFolder state(dir / "state");
                platform::EndWorkFileJournal();
                const fs::path file = dir / "a.txt";
                Write(file, oldText);
                fs::create_hard_link(file, dir / "b.txt");
                const pid_t killed = ::fork();
                ASSERT_GE(killed, 0);
                if (killed == 0) {
                    restoring::gLooks = 0;
                    SetRewriteStepHook(restoring::KillAtThirdChunk);
                    RunOn(file, OldToNewRequest());
                    ::_exit(0);
                }
                int status = 0;
                ASSERT_EQ(::waitpid(killed, &status, 0), killed);
                ASSERT_TRUE(WIFSIGNALED(status)) << "the write in place was killed halfway";
                ASSERT_NE(Read(file), oldText);

                const pid_t reader = heldForReading ? StartReader(file.string()) : 0;
                ASSERT_GE(reader, 0);
                gTheirOffset = offset;
                OtherProgramWritesInside(file);
                gDone = false;
                restoring::gLooks = 0;
                restoring::gWriteAtLook = look;
                SetRewriteStepHook(restoring::WriteAtRestoreLook);
                platform::LeftoverCleanup cleanup;
                {
                    RecordingHosts hosts;
                    cleanup = RemoveLeftoversAndTell();
                }
                SetRewriteStepHook(nullptr);
                WaitForOtherProgram(reader);
                ASSERT_TRUE(gDone) << "the moment came";
                const std::string now = Read(file);
                EXPECT_EQ(Read(dir / "b.txt"), now);
                EXPECT_TRUE(now.size() >= offset + kTheirs.size() &&
                            now.compare(offset, kTheirs.size(), kTheirs) == 0)
                    << "the other program's bytes are lost";
                if (cleanup.kept.empty()) {
                    std::string ours = now;
                    ours.replace(offset, kTheirs.size(), oldText.substr(offset, kTheirs.size()));
                    EXPECT_TRUE(ours == oldText) << "the old bytes are back around the other program's";
                } else {
                    EXPECT_EQ(fs::path(cleanup.kept[0].copy), dir / "a（改写前）.txt");
                    EXPECT_TRUE(Read(cleanup.kept[0].copy) == oldText)
                        << "the old bytes are kept beside the file";
                }
            }
}

// A second program writing 25 bytes at a random place of a file with two names, at a random moment
// of its write in place: ahead of, inside and behind the part being written. It opens the file,
// writes and closes it, as a program saving a record would. Three ways: nothing else has the file
// open (the rewrite can lease it), a third program holds it open for reading (no lease: the bytes
// are compared before each piece is written), and the latter through a FUSE mount. Where the
// rewrite held its lease, the writer's bytes are in the file afterwards whatever the rewrite says;
// without one, a write landing between a piece's comparison and its write is lost (counted and
// shown). Always: a done rewrite's change is in the file, and a failed one whose change went in
// partly keeps the old bytes beside the file.
namespace racing {

// What the moments of one round are measured against: when the write in place began and ended.
std::atomic<std::int64_t> gInPlaceBegan{0};
std::atomic<std::int64_t> gInPlaceEnded{0};
int gGoFd = -1;  // told when the write in place begins

std::int64_t NowNs()
{
    struct timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

void GiveTheGo()
{
    if (gGoFd < 0)
        return;
    char byte = 1;
    [[maybe_unused]] const ssize_t told = ::write(gGoFd, &byte, 1);
    gGoFd = -1;
}

void TimeTheWriteInPlace(RewriteStep step)
{
    if (step == RewriteStep::OriginalKept) {
        gInPlaceBegan = NowNs();
        GiveTheGo();
    } else if (step == RewriteStep::InPlaceCut || step == RewriteStep::Placed) {
        if (gInPlaceEnded == 0)
            gInPlaceEnded = NowNs();
    }
}

// A process that waits for the go, sleeps `delayNs`, then opens `path`, writes kTheirs at `offset`
// and closes it; it notes in `wroteAt` when its write returned.
pid_t StartWriter(const std::string& path, std::uint64_t offset, std::int64_t delayNs, const int go[2],
                  std::atomic<std::int64_t>* wroteAt)
{
    const pid_t writer = ::fork();
    if (writer != 0)
        return writer;
    ::close(go[1]);  // the go's end stays the test's alone: no go gives an end of file
    const int goFd = go[0];
    char byte = 0;
    if (::read(goFd, &byte, 1) != 1)
        ::_exit(3);  // no write in place began
    const struct timespec delay = {static_cast<time_t>(delayNs / 1000000000),
                                   static_cast<long>(delayNs % 1000000000)};
    ::clock_nanosleep(CLOCK_MONOTONIC, 0, &delay, nullptr);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        ::_exit(1);
    const bool wrote = ::pwrite(fd, kTheirs.data(), kTheirs.size(), static_cast<off_t>(offset)) ==
                       static_cast<ssize_t>(kTheirs.size());
    *wroteAt = NowNs();
    ::_exit(wrote && ::close(fd) == 0 ? 0 : 2);
}

// What one rewrite of the whole file to `newText` came to: the row's √ (error 0) or × and why.
struct Outcome {
    int error = 0;
    RewriteProblem problem = RewriteProblem::None;
    std::string keptVisibly;
};

Outcome Rewrite(const fs::path& file, const std::string& newText)
{
    SafeRewrite rewrite(file.string(), SafeRewrite::NewFileAt::FirstWrite);
    std::string old;
    if (!rewrite.ReadOriginal(old) || !rewrite.Append(newText) || !rewrite.Commit())
        return {rewrite.error() ? rewrite.error() : EIO, rewrite.problem(), rewrite.oldBytesKeptVisibly()};
    return {};
}

// Whether a file in `folder` can be leased for writing (the file system keeps leases, and this
// process may take one).
bool WriteLeasesIn(const fs::path& folder)
{
    const fs::path probe = folder / "lease-probe";
    Write(probe, "x");
    const int fd = ::open(probe.c_str(), O_RDWR | O_CLOEXEC);
    const bool leased = fd >= 0 && ::fcntl(fd, F_SETLEASE, F_WRLCK) == 0;
    if (leased)
        ::fcntl(fd, F_SETLEASE, F_UNLCK);
    if (fd >= 0)
        ::close(fd);
    fs::remove(probe);
    return leased;
}

struct Tally {
    int rounds = 0, failed = 0, lost = 0, changesMissing = 0, wroteDuring = 0, stoppedBefore = 0;
};

}  // namespace racing

TEST(OtherWriter, WritingAtRandomPlacesAndMomentsOfAWriteInPlaceLosesNoByte)
{
    using namespace racing;
    enum class Way { Leasable, HeldOpenForReading, ThroughAFuseMount };
    struct Case {
        const char* what;
        Way way;
        int rounds;
    };
    const Case cases[] = {
        {"nothing else has the file open", Way::Leasable, 100},
        {"a third program holds it open for reading", Way::HeldOpenForReading, 60},
        {"through a FUSE mount", Way::ThroughAFuseMount, 30},
    };
    std::string oldText;
    for (int i = 0; oldText.size() < (5u << 20) / 2; ++i)
        oldText += "line " + std::to_string(i) + " old\r\n";
    std::string newText = oldText;
    for (std::size_t at = 0; (at = newText.find("old", at)) != std::string::npos; at += 3)
        newText.replace(at, 3, "new");
    const unsigned seed = std::random_device{}();
    std::mt19937_64 random(seed);
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    // Written by the writers, read here: a page both processes share.
    void* shared = ::mmap(nullptr, sizeof(std::atomic<std::int64_t>), PROT_READ | PROT_WRITE,
                          MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(shared, MAP_FAILED);
    auto* wroteAt = new (shared) std::atomic<std::int64_t>(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const ScopedStateFolder state(dir / "state");
        platform::EndWorkFileJournal();  // the next one is made in this state folder
        fs::create_directory(dir / "files");
        std::optional<FuseBindMount> mount;
        fs::path runFolder = dir / "files";
        if (c.way == Way::ThroughAFuseMount) {
            mount.emplace(dir / "files", dir / "mount");
            if (!mount->ready()) {
                std::printf("%s: skipped (%s)\n", c.what, mount->WhyNot().c_str());
                continue;
            }
            runFolder = dir / "mount";
        }
        const bool leased = c.way == Way::Leasable && WriteLeasesIn(runFolder);
        const fs::path file = runFolder / "a.txt";
        const fs::path kept = runFolder / "a（改写前）.txt";
        // How long a write in place of this file takes here, without a writer.
        std::int64_t span = 0;
        for (int i = 0; i < 3; ++i) {
            Write(file, oldText);
            fs::remove(runFolder / "b.txt");
            fs::create_hard_link(file, runFolder / "b.txt");
            gInPlaceBegan = gInPlaceEnded = 0;
            gGoFd = -1;
            SetRewriteStepHook(TimeTheWriteInPlace);
            ASSERT_EQ(Rewrite(file, newText).error, 0);
            SetRewriteStepHook(nullptr);
            span = std::max<std::int64_t>(span, gInPlaceEnded - gInPlaceBegan);
        }
        Tally tally;
        for (int round = 0; round < c.rounds; ++round) {
            Write(file, oldText);
            fs::remove(runFolder / "b.txt");
            fs::remove(kept);
            fs::create_hard_link(file, runFolder / "b.txt");
            const pid_t reader = c.way != Way::Leasable ? StartReader(file.string()) : 0;
            ASSERT_GE(reader, 0);
            const std::uint64_t offset = random() % (oldText.size() - kTheirs.size());
            const std::int64_t delay =
                static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(span + 1));
            int go[2];
            ASSERT_EQ(::pipe2(go, O_CLOEXEC), 0);
            *wroteAt = 0;
            gInPlaceBegan = gInPlaceEnded = 0;
            const pid_t writer = StartWriter(file.string(), offset, delay, go, wroteAt);
            ASSERT_GT(writer, 0);
            ::close(go[0]);
            gGoFd = go[1];
            SetRewriteStepHook(TimeTheWriteInPlace);
            const Outcome outcome = Rewrite(file, newText);
            SetRewriteStepHook(nullptr);
            // A rewrite that stopped before its write in place (a file system that shows other
            // times a moment after a write) lets the writer write now.
            tally.stoppedBefore += gGoFd >= 0 ? 1 : 0;
            GiveTheGo();
            ::close(go[1]);
            int status = 0;
            const bool waited = ::waitpid(writer, &status, 0) == writer;
            if (reader > 0) {
                ::kill(reader, SIGKILL);
                ::waitpid(reader, nullptr, 0);
            }
            ASSERT_TRUE(waited && WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the writer wrote";
            const std::int64_t ended = gInPlaceEnded != 0 ? gInPlaceEnded.load() : NowNs();
            tally.wroteDuring += *wroteAt < ended ? 1 : 0;
            ++tally.rounds;
            SCOPED_TRACE(testing::Message()
                         << "round " << round << ", offset " << offset << ", delay " << delay);
            const std::string now = Read(file);
            ASSERT_EQ(Read(runFolder / "b.txt"), now) << "both names see one file";
            const bool theirsThere =
                now.size() >= offset + kTheirs.size() && now.compare(offset, kTheirs.size(), kTheirs) == 0;
            EXPECT_TRUE(theirsThere || !leased)
                << "the other program's bytes are lost: the file holds " << now.substr(offset, kTheirs.size())
                << " there; the rewrite's error " << outcome.error;
            tally.lost += theirsThere ? 0 : 1;
            if (outcome.error == 0) {
                std::string ours = now;
                if (theirsThere)
                    ours.replace(offset, kTheirs.size(), newText.substr(offset, kTheirs.size()));
                EXPECT_TRUE(ours == newText) << "a √ row's change is in the file";
                tally.changesMissing += ours == newText ? 0 : 1;
                EXPECT_FALSE(fs::exists(kept));
                continue;
            }
            ++tally.failed;
            EXPECT_EQ(outcome.problem, RewriteProblem::ChangedMeanwhile) << "errno " << outcome.error;
            EXPECT_EQ(outcome.keptVisibly.empty(), !fs::exists(kept));
            if (fs::exists(kept)) {
                EXPECT_EQ(Read(kept), oldText);
            } else {
                std::string before = oldText;
                before.replace(offset, kTheirs.size(), kTheirs);
                EXPECT_TRUE(now == before) << "without a kept copy the file is the old one with the write";
            }
        }
        std::printf(
            "%s%s: %d rounds (write in place about %.1f ms), %d writes landed before the rewrite ended: "
            "%d rewrites failed (%d before writing in place), %d with the other program's bytes lost, "
            "%d done without their change\n",
            c.what, leased ? ", leased" : "", tally.rounds, static_cast<double>(span) / 1e6,
            tally.wroteDuring, tally.failed, tally.stoppedBefore, tally.lost, tally.changesMissing);
    }
    ::munmap(wroteAt, sizeof(std::atomic<std::int64_t>));
}

// Two copies of the program insert a line of their own at the start of the same files: files with
// two names (two chunks each, rewritten in place) and with one. In the first round the second copy
// runs whole while the first stands between two chunks of its first file; in the others both run
// at once, taking the files in opposite orders. Every row one of them marks √ has its line in the
// file at the end.
int gStandFd = -1;  // told when the first copy stands
int gGoOnFd = -1;   // read before it goes on
int gLooks = 0;

void StandBetweenChunks(RewriteStep step)
{
    if (step != RewriteStep::InPlaceChunk || ++gLooks != 2)
        return;
    char byte = 1;
    [[maybe_unused]] const ssize_t told = ::write(gStandFd, &byte, 1);
    [[maybe_unused]] const ssize_t got = ::read(gGoOnFd, &byte, 1);
}

TEST(OtherWriter, TwoCopiesOverOneFolderLeaveEveryDoneRowsChange)
{
    constexpr int kRounds = 4;
    constexpr int kFiles = 12;
    std::string oldText;
    for (int i = 0; oldText.size() < (3u << 20) / 2; ++i)
        oldText += "line " + std::to_string(i) + " old\r\n";
    const char* lines[] = {"first copy\r\n", "second copy\r\n"};
    int doneRows = 0, changesMissing = 0;
    for (int round = 0; round < kRounds; ++round) {
        const bool staggered = round == 0;
        SCOPED_TRACE(testing::Message() << "round " << round);
        TempDir dir;
        const ScopedStateFolder state(dir / "state");
        fs::create_directory(dir / "files");
        fs::create_directory(dir / "links");
        std::vector<std::string> names;
        for (int i = 0; i < kFiles; ++i) {
            names.push_back(Concatenated("f", std::to_string(i), ".txt"));
            Write(dir / "files" / names.back(), oldText);
            if (i % 3 != 2)
                fs::create_hard_link(dir / "files" / names.back(), dir / "links" / names.back());
        }
        int go[2][2], stand[2], goOn[2];
        ASSERT_EQ(::pipe(go[0]), 0);
        ASSERT_EQ(::pipe(go[1]), 0);
        ASSERT_EQ(::pipe(stand), 0);
        ASSERT_EQ(::pipe(goOn), 0);
        pid_t copies[2];
        for (int copy = 0; copy < 2; ++copy) {
            copies[copy] = ::fork();
            ASSERT_GE(copies[copy], 0);
            if (copies[copy] == 0) {
                char byte = 0;
                [[maybe_unused]] const ssize_t got = ::read(go[copy][0], &byte, 1);
                gStandFd = stand[1];
                gGoOnFd = goOn[0];
                SetRewriteStepHook(staggered && copy == 0 ? StandBetweenChunks : nullptr);
                RecordingHosts hosts;
                MemoryFileList list;
                std::vector<std::string> order = names;
                if (copy == 1)
                    std::reverse(order.begin(), order.end());
                AddRows(list, dir / "files", order);
                RunBatch(hosts.services, InsertRequest(lines[copy]), list, BatchMode::Execute);
                std::ofstream marks(dir / ("marks" + std::to_string(copy)));
                for (int row = 0; row < list.RowCount(); ++row)
                    marks << order[static_cast<std::size_t>(row)] << " "
                          << (list.CellText(row, kColumnPreview).ToUtf8().starts_with("√") ? 1 : 0) << "\n";
                marks.close();
                ::_exit(marks ? 0 : 1);
            }
        }
        const auto release = [&](int copy) {
            char byte = 1;
            ASSERT_EQ(::write(go[copy][1], &byte, 1), 1);
        };
        const auto waitFor = [&](int copy) {
            int status = 0;
            ASSERT_EQ(::waitpid(copies[copy], &status, 0), copies[copy]);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        };
        if (staggered) {
            release(0);
            char byte = 0;
            ASSERT_EQ(::read(stand[0], &byte, 1), 1);
            release(1);
            waitFor(1);
            ASSERT_EQ(::write(goOn[1], &byte, 1), 1);
            waitFor(0);
        } else {
            release(0);
            release(1);
            waitFor(0);
            waitFor(1);
        }
        for (int* pipe : {go[0], go[1], stand, goOn}) {
            ::close(pipe[0]);
            ::close(pipe[1]);
        }
        for (int copy = 0; copy < 2; ++copy) {
            std::ifstream marks(dir / ("marks" + std::to_string(copy)));
            std::string name;
            int done = 0;
            int rows = 0;
            while (marks >> name >> done) {
                ++rows;
                if (!done)
                    continue;
                ++doneRows;
                const bool changed = Read(dir / "files" / name).find(lines[copy]) != std::string::npos;
                EXPECT_TRUE(changed) << name << " is √ for copy " << copy << " without its line";
                changesMissing += changed ? 0 : 1;
            }
            EXPECT_EQ(rows, kFiles);
        }
    }
    std::printf("%d rounds of %d files: %d rows √, %d of them without their change\n", kRounds, kFiles,
                doneRows, changesMissing);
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
