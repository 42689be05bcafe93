// A failed write of the column 曲目x names the cause the write met, in the words every column uses:
// a full disk, a folder the user may not write, a file of another owner.
#include "batch/columns/TagEditColumn.h"
#include "batch/run/FailureReason.h"
#include "batch/run/RunBatch.h"
#include "support/BatchTestKit.h"
#include "support/FullDisk.h"
#include "support/Mp3Files.h"
#include "support/TempDir.h"
#include "support/UnprivilegedUser.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

using namespace batchtest;
namespace fs = std::filesystem;

namespace {

// Writes the artist into the row's file; the failure line the run gave, empty when none.
Text WriteArtistAndTellFailure(const fs::path& file)
{
    RecordingHosts hosts;
    hosts.services.Tags().LoadGenreNames(1);
    MemoryFileList list;
    AddRows(list, file.parent_path(), {file.filename().string()});
    TagEditSettings settings;
    settings.artist = Text("someone");
    BatchRequest request;
    request.settings = settings;
    RunBatch(hosts.services, request, list, BatchMode::Execute);
    return hosts.summaries.empty() ? Text() : hosts.summaries[0].body;
}

Text FailureLine(const fs::path& file, const Text& reason)
{
    return P(file) + "（"_t + reason + "）\r\n"_t;
}

}  // namespace

TEST(TagFailureReasons, AnOrdinaryUserLearnsWhyTheTagsWereNotWritten)
{
    TempDir dir;
    const std::string song = Mp3WithId3v1("one");
    Write(dir / "locked" / "song.mp3", song);
    Write(dir / "shared" / "theirs.mp3", song);
    Write(dir / "shared" / "our group.mp3", song);
    GiveToUnprivilegedUser(dir.path());
    ::chmod((dir / "locked").c_str(), 0555);
    struct Case {
        fs::path file;
        Text reason;
    };
    std::vector<Case> cases = {{dir / "locked" / "song.mp3", FailureReasonOf(EACCES)}};
    if (::geteuid() == 0) {
        // Files of another owner, which only root can set up: one the user may only read, one the
        // user's group may write, whose owner a new file could not keep.
        ASSERT_EQ(::chown((dir / "shared" / "theirs.mp3").c_str(), 0, 0), 0);
        ::chmod((dir / "shared" / "theirs.mp3").c_str(), 0644);
        ASSERT_EQ(::chown((dir / "shared" / "our group.mp3").c_str(), 0, kUnprivilegedGid), 0);
        ::chmod((dir / "shared" / "our group.mp3").c_str(), 0664);
        cases.push_back({dir / "shared" / "theirs.mp3", FailureReasonOf(EACCES)});
        cases.push_back(
            {dir / "shared" / "our group.mp3", RewriteFailureReason(0, RewriteProblem::OwnerNotKept)});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        EXPECT_TRUE(AsUnprivilegedUser(
            [&] { EXPECT_EQ(WriteArtistAndTellFailure(c.file), FailureLine(c.file, c.reason)); }));
        EXPECT_EQ(Read(c.file), song);
    }
    ::chmod((dir / "locked").c_str(), 0755);
}

TEST(TagFailureReasons, AFullDiskIsNamed)
{
    TempDir dir;
    FullDisk disk(dir / "small");
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a small file system here (needs root)";
    const std::string song = Mp3WithId3v1("one") + std::string(20000, '\0');
    Write(dir / "small" / "song.mp3", song);
    disk.Fill();
    EXPECT_EQ(WriteArtistAndTellFailure(dir / "small" / "song.mp3"),
              FailureLine(dir / "small" / "song.mp3", FailureReasonOf(ENOSPC)));
    EXPECT_EQ(Read(dir / "small" / "song.mp3"), song);
}
