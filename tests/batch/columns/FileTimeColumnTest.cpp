// The column 时间x on real files.

#include "batch/columns/FileTimeSettings.h"
#include "batch/run/FailureReason.h"
#include "batch/run/RunBatch.h"
#include "batch/undo/UndoEngine.h"
#include "support/BatchTestKit.h"
#include "support/ItemFacts.h"
#include "support/NoPermissionOverride.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace batchtest;
namespace fs = std::filesystem;

namespace {

class FileTimeColumnTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"a.txt", "b.txt"}) {
            Write(dir / name, name);
            AgeFile(dir / name, 0644);
        }
        fs::create_directory(dir / "sub");
        AddRows(list, dir.path(), {"a.txt", "b.txt", "sub"});
    }

    void Execute(const FileTimeSettings& settings)
    {
        BatchRequest request;
        request.settings = settings;
        RunBatch(hosts.services, request, list, false, false);
    }

    static struct stat Stat(const fs::path& path)
    {
        struct stat st {};
        ::stat(path.c_str(), &st);
        return st;
    }

    const QDateTime newYear{QDate(2020, 1, 1), QTime(0, 0), Qt::LocalTime};
    TempDir dir;
    RecordingHosts hosts;
    MemoryFileList list;
};

}  // namespace

TEST_F(FileTimeColumnTest, OnlyTheTickedTimeChangesAndUndoPutsBackEveryNanosecond)
{
    const auto before = FolderFacts(dir.path());
    const struct stat old = Stat(dir / "a.txt");
    Execute({.setModified = true, .modified = newYear});

    const struct stat now = Stat(dir / "a.txt");
    EXPECT_EQ(now.st_mtim.tv_sec, newYear.toSecsSinceEpoch());
    EXPECT_EQ(now.st_mtim.tv_nsec, 0);
    EXPECT_EQ(now.st_atim.tv_sec, old.st_atim.tv_sec) << "the access time stays";
    EXPECT_EQ(now.st_atim.tv_nsec, old.st_atim.tv_nsec);
    EXPECT_EQ(list.CellText(0, kColumnModified), Text("2020-01-01 00:00:00"));
    EXPECT_EQ(list.CellText(0, kColumnPreview), "√"_t);
    EXPECT_EQ(list.CellText(2, kColumnPreview), Text()) << "a folder is left alone and unmarked";
    EXPECT_TRUE(hosts.summaries.empty());

    MemoryFileList undone;
    ASSERT_TRUE(UndoBatchRun(hosts.services, 0, undone));
    EXPECT_EQ(Stat(dir / "a.txt").st_atim.tv_nsec, old.st_atim.tv_nsec);  // before reading the bytes again
    EXPECT_EQ(FolderFacts(dir.path()), before);
    EXPECT_EQ(undone.RowCount(), 2);
}

TEST_F(FileTimeColumnTest, EachTickedTimeGetsItsMarkAndTheCreationTimeFailsWithItsReason)
{
    Execute({.setCreated = true,
             .created = newYear,
             .setModified = true,
             .modified = newYear,
             .setAccessed = true,
             .accessed = newYear.addDays(1)});
    EXPECT_EQ(list.CellText(0, kColumnPreview), "×√√"_t);
    EXPECT_EQ(Stat(dir / "a.txt").st_atim.tv_sec, newYear.addDays(1).toSecsSinceEpoch());
    ASSERT_EQ(hosts.summaries.size(), 1u);
    EXPECT_NE(hosts.summaries[0].body.ToUtf8().find("a.txt（本系统不能设置创建时间）"), std::string::npos);
    EXPECT_EQ(hosts.services.History().Entry(1).EntriesOf<TimeUndoEntry>().size(), 2u)
        << "what was set stays undoable";
}

TEST_F(FileTimeColumnTest, AReadOnlyOrMissingFileFailsEveryTickedTime)
{
    ::chmod((dir / "a.txt").c_str(), 0444);
    fs::remove(dir / "b.txt");
    const auto before = FolderFacts(dir.path());
    Execute({.setModified = true, .modified = newYear, .setAccessed = true, .accessed = newYear});
    EXPECT_EQ(list.CellText(0, kColumnPreview), "××"_t);
    EXPECT_EQ(list.CellText(1, kColumnPreview), "××"_t);
    EXPECT_EQ(FolderFacts(dir.path()), before);
    ASSERT_EQ(hosts.summaries.size(), 1u);
    EXPECT_NE(hosts.summaries[0].body.ToUtf8().find("a.txt（"), std::string::npos)
        << hosts.summaries[0].body.ToUtf8();
    EXPECT_TRUE(hosts.services.History().Empty());
}

// As an ordinary user: the owner without the owner's write bit, and a writable file of another
// owner, whose times only its owner may set. Neither is touched, both fail with a reason.
TEST_F(FileTimeColumnTest, AFileTheUserCouldNotWriteOrDoesNotOwnFails)
{
    ::chmod((dir / "a.txt").c_str(), 0066);
    ASSERT_EQ(::chown((dir / "b.txt").c_str(), 65534, 65534), 0);
    ::chmod((dir / "b.txt").c_str(), 0666);
    const auto before = FolderFacts(dir.path());
    {
        NoPermissionOverride ordinaryUser;
        Execute({.setModified = true, .modified = newYear});
    }
    EXPECT_EQ(FolderFacts(dir.path()), before);
    EXPECT_EQ(list.CellText(0, kColumnPreview), "×"_t);
    EXPECT_EQ(list.CellText(1, kColumnPreview), "×"_t);
    ASSERT_EQ(hosts.summaries.size(), 1u);
    const std::string body = hosts.summaries[0].body.ToUtf8();
    // The reasons a handle opened for writing would have given: refused, then not permitted.
    EXPECT_NE(body.find(("a.txt（"_t + FailureReasonOf(EACCES) + "）"_t).ToUtf8()), std::string::npos)
        << body;
    EXPECT_NE(body.find(("b.txt（"_t + FailureReasonOf(EPERM) + "）"_t).ToUtf8()), std::string::npos) << body;
    EXPECT_TRUE(hosts.services.History().Empty());
}

TEST_F(FileTimeColumnTest, NothingTickedChangesNothingAndAPreviewNeither)
{
    const auto before = FolderFacts(dir.path());
    BatchRequest request;
    request.settings = FileTimeSettings{.setModified = true, .modified = newYear};
    RunBatch(hosts.services, request, list, true, false);
    RunBatch(hosts.services, request, list, true, true);
    Execute({});
    EXPECT_EQ(FolderFacts(dir.path()), before);
    EXPECT_EQ(list.CellText(0, kColumnPreview), Text());
    EXPECT_TRUE(hosts.summaries.empty());
    EXPECT_TRUE(hosts.services.History().Empty());
}
