// The column 时间x on real files.

#include "batch/columns/FileTimeSettings.h"
#include "batch/run/FailureReason.h"
#include "batch/run/RunBatch.h"
#include "batch/undo/TimeUndoList.h"
#include "batch/undo/UndoEngine.h"
#include "support/BatchTestKit.h"
#include "support/Concatenated.h"
#include "support/ItemFacts.h"
#include "support/NoPermissionOverride.h"
#include "support/OnOneCore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using namespace batchtest;
namespace fs = std::filesystem;

namespace {

// Presses the stop button once the run has reached a given row.
class StopButtonHosts : public RecordingHosts {
public:
    void SetProgressPosition(int position) override
    {
        RecordingHosts::SetProgressPosition(position);
        if (position == stopAtRow)
            services.Run().taskRunning = false;
    }
    int stopAtRow = -1;
};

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
        RunBatch(hosts.services, request, list, BatchMode::Execute);
    }

    static struct stat Stat(const fs::path& path)
    {
        struct stat st {};
        ::stat(path.c_str(), &st);
        return st;
    }

    // Undoes the newest run: a.txt's access time is `old`'s again (read before the facts read the
    // bytes) and every item of the folder is as `before`.
    void UndoAndExpectAsBefore(const struct stat& old, const std::map<std::string, std::string>& before)
    {
        MemoryFileList undone;
        ASSERT_TRUE(UndoBatchRun(hosts.services, 0, undone));
        const struct stat now = Stat(dir / "a.txt");
        EXPECT_EQ(now.st_atim.tv_sec, old.st_atim.tv_sec);
        EXPECT_EQ(now.st_atim.tv_nsec, old.st_atim.tv_nsec);
        EXPECT_EQ(FolderFacts(dir.path()), before);
    }

    const QDateTime newYear{QDate(2020, 1, 1), QTime(0, 0), Qt::LocalTime};
    // Files f0.txt .. f<count-1>.txt, listed after the others.
    std::vector<std::string> AddManyFiles(int count)
    {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) {
            names.push_back(Concatenated("f", std::to_string(i), ".txt"));
            Write(dir / names.back(), "f");
            AgeFile(dir / names.back(), 0644);
        }
        AddRows(list, dir.path(), names);
        return names;
    }

    TempDir dir;
    StopButtonHosts hosts;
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

// The undo record keeps a file by its bytes alone: a name that is no valid UTF-8 is put back,
// and a file gone since names itself in the failure line and stays in the history.
TEST_F(FileTimeColumnTest, UndoFindsFilesByTheirBytesAndNamesAFileGoneSince)
{
    const std::string latin1("caf\xE9.txt");
    Write(dir / latin1, "x");
    AgeFile(dir / latin1, 0644);
    list.AddFsRow(dir.path().string(), latin1);
    const auto before = FolderFacts(dir.path());
    Execute({.setModified = true, .modified = newYear});
    ASSERT_EQ(list.CellText(3, kColumnPreview), "√"_t);
    ASSERT_EQ(Stat(dir / latin1).st_mtim.tv_sec, newYear.toSecsSinceEpoch());
    fs::remove(dir / "b.txt");

    MemoryFileList undone;
    ASSERT_TRUE(UndoBatchRun(hosts.services, 0, undone));
    auto expected = before;
    expected.erase(expected.find("b.txt"));
    EXPECT_EQ(FolderFacts(dir.path()), expected) << "the others are put back, the latin-1 name too";
    ASSERT_EQ(hosts.summaries.size(), 1u);
    EXPECT_NE(hosts.summaries[0].body.ToUtf8().find("b.txt（"), std::string::npos)
        << hosts.summaries[0].body.ToUtf8();
    EXPECT_EQ(hosts.summaries[0].caption, "撤销操作失败！"_t);
    const std::string heading = hosts.summaries[0].heading.ToUtf8();
    EXPECT_NE(heading.find("\r\n1、"), std::string::npos) << heading;
    EXPECT_EQ(heading.find("已存在同名项"), std::string::npos)
        << "the undo's own reason, no rename hints: " << heading;
    ASSERT_FALSE(hosts.services.History().Empty());
    EXPECT_EQ(hosts.services.History().Entry(1).EntriesOf<TimeUndoEntry>().size(), 1u)
        << "what could not be put back stays undoable";
    EXPECT_EQ(undone.RowCount(), 2) << "the restored files are listed again";
}

// A ticked creation time (a stored setting) is never set: beside the times that were set the row
// is done and says which time was left out; alone, or beside a time that failed, it fails the row
// with its reason.
TEST_F(FileTimeColumnTest, ATickedCreationTimeIsLeftOutAndTheRowSaysSo)
{
    fs::remove(dir / "b.txt");
    Execute({.setCreated = true,
             .created = newYear,
             .setModified = true,
             .modified = newYear,
             .setAccessed = true,
             .accessed = newYear.addDays(1)});
    EXPECT_EQ(list.CellText(0, kColumnPreview), "√（未设置创建时间，本系统不能设置）"_t);
    EXPECT_EQ(Stat(dir / "a.txt").st_mtim.tv_sec, newYear.toSecsSinceEpoch());
    EXPECT_EQ(Stat(dir / "a.txt").st_atim.tv_sec, newYear.addDays(1).toSecsSinceEpoch());
    EXPECT_EQ(list.CellText(1, kColumnPreview), "×"_t) << "b.txt is gone";
    ASSERT_EQ(hosts.summaries.size(), 1u);
    const std::string body = hosts.summaries[0].body.ToUtf8();
    EXPECT_NE(body.find("b.txt（" + FailureReasonOf(ENOENT).ToUtf8() + "；本系统不能设置创建时间）"),
              std::string::npos)
        << body;
    EXPECT_EQ(body.find("a.txt"), std::string::npos) << "a.txt did not fail: " << body;
    const std::string heading = hosts.summaries[0].heading.ToUtf8();
    EXPECT_NE(
        heading.find("\r\n1、" + FailureReasonOf(ENOENT).ToUtf8() + "；本系统不能设置创建时间：1 个\r\n"),
        std::string::npos)
        << "the reason that occurred: " << heading;
    EXPECT_EQ(heading.find("已存在同名项"), std::string::npos) << "no rename hints: " << heading;
    EXPECT_EQ(hosts.services.History().Entry(1).EntriesOf<TimeUndoEntry>().size(), 1u)
        << "what was set stays undoable";

    // The creation time alone sets nothing: the row fails with the reason.
    hosts.summaries.clear();
    const auto before = FolderFacts(dir.path());
    Execute({.setCreated = true, .created = newYear});
    EXPECT_EQ(list.CellText(0, kColumnPreview), "×"_t);
    EXPECT_EQ(FolderFacts(dir.path()), before);
    ASSERT_EQ(hosts.summaries.size(), 1u);
    EXPECT_NE(hosts.summaries[0].body.ToUtf8().find("a.txt（本系统不能设置创建时间）"), std::string::npos)
        << hosts.summaries[0].body.ToUtf8();
}

// Files that fail among many that do not: each row gets its own mark, the failure lines come in
// the order of the rows, and undo knows every file that changed and no other.
TEST_F(FileTimeColumnTest, FailuresAmongGoodRowsMarkTheirOwnRowsInRowOrder)
{
    const std::vector<std::string> names = AddManyFiles(60);
    ::chmod((dir / "f17.txt").c_str(), 0444);
    fs::remove(dir / "f41.txt");
    const auto before = FolderFacts(dir.path());
    Execute({.setModified = true, .modified = newYear});

    const int first = 3;  // a.txt, b.txt and sub come first
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
        const bool fails = i == 17 || i == 41;
        EXPECT_EQ(list.CellText(first + i, kColumnPreview), fails ? "×"_t : "√"_t) << names[i];
        if (!fails) {
            EXPECT_EQ(Stat(dir / names[i]).st_mtim.tv_sec, newYear.toSecsSinceEpoch()) << names[i];
        }
    }
    EXPECT_EQ(ItemFacts(dir / "f17.txt"), before.at("f17.txt")) << "a failed file is left as it was";
    ASSERT_EQ(hosts.summaries.size(), 1u);
    const std::string body = hosts.summaries[0].body.ToUtf8();
    const std::size_t readOnly = body.find("f17.txt（"), missing = body.find("f41.txt（");
    ASSERT_NE(readOnly, std::string::npos) << body;
    ASSERT_NE(missing, std::string::npos) << body;
    EXPECT_LT(readOnly, missing) << "failure lines in row order";
    EXPECT_EQ(hosts.services.History().Entry(1).EntriesOf<TimeUndoEntry>().size(), 2u + 58u);

    MemoryFileList undone;
    ASSERT_TRUE(UndoBatchRun(hosts.services, 0, undone));
    EXPECT_EQ(FolderFacts(dir.path()), before);
    EXPECT_TRUE(hosts.services.History().Empty());
}

// The stop button while the file work is ahead of the list (workers, or a batch read ahead on one
// core): every file whose time changed is marked √ and is in the undo record, every other file is
// untouched and its row unmarked, and undo gives the whole folder back.
TEST_F(FileTimeColumnTest, AStopLeavesEveryChangedFileMarkedAndUndoable)
{
    const std::vector<std::string> names = AddManyFiles(400);
    const auto before = FolderFacts(dir.path());
    for (const bool oneCore : {false, true}) {
        SCOPED_TRACE(oneCore ? "one core" : "the cores the test may use");
        std::optional<OnOneCore> pinned;
        if (oneCore)
            pinned.emplace();
        for (int row = 0; row < list.RowCount(); ++row)
            list.SetCellText(row, kColumnPreview, Text());
        hosts.stopAtRow = 5;
        Execute({.setModified = true, .modified = newYear});

        int changed = 0;
        for (int row = 0; row < list.RowCount(); ++row) {
            const std::string name = RowName(list, row).ToUtf8();
            if (name == "sub")
                continue;
            const bool isChanged = Stat(dir / name).st_mtim.tv_sec == newYear.toSecsSinceEpoch();
            changed += isChanged;
            EXPECT_EQ(list.CellText(row, kColumnPreview), isChanged ? "√"_t : Text()) << name;
        }
        EXPECT_GE(changed, 4);
        EXPECT_LT(changed, 402) << "the run ended early";
        EXPECT_EQ(hosts.services.History().Entry(1).EntriesOf<TimeUndoEntry>().size(),
                  static_cast<std::size_t>(changed));

        hosts.stopAtRow = -1;
        MemoryFileList undone;
        ASSERT_TRUE(UndoBatchRun(hosts.services, 0, undone));
        EXPECT_EQ(FolderFacts(dir.path()), before);
    }
}

// Two rows of one file (hard links): undo, newest first, ends with the times from before the run.
TEST_F(FileTimeColumnTest, AFileListedTwiceThroughHardLinksGetsItsOldTimesBack)
{
    AddManyFiles(30);
    ASSERT_EQ(::link((dir / "a.txt").c_str(), (dir / "z.txt").c_str()), 0);
    AddRows(list, dir.path(), {"z.txt"});
    const auto before = FolderFacts(dir.path());
    const struct stat old = Stat(dir / "a.txt");
    Execute({.setModified = true, .modified = newYear, .setAccessed = true, .accessed = newYear});
    ASSERT_EQ(list.CellText(list.RowCount() - 1, kColumnPreview), "√"_t);

    UndoAndExpectAsBefore(old, before);
}

// Rows read ahead of their sets (a batch on one core, workers on more): the second row of one
// file, next to the first, must record as its times before what the first row's set left, so
// that undo, newest first, finds each row's file as that row left it and ends with the old times.
TEST_F(FileTimeColumnTest, TheSecondRowOfAFileRecordsWhatTheFirstLeftOnEveryNumberOfCores)
{
    for (const bool oneCore : {true, false}) {
        SCOPED_TRACE(oneCore ? "one core" : "the cores the test may use");
        std::optional<OnOneCore> pinned;
        if (oneCore)
            pinned.emplace();
        const TempDir files;
        MemoryFileList rows;
        Write(files / "p.txt", "p");
        AgeFile(files / "p.txt", 0644);
        ASSERT_EQ(::link((files / "p.txt").c_str(), (files / "q.txt").c_str()), 0);
        AddRows(rows, files.path(), {"p.txt", "q.txt"});
        const struct stat old = Stat(files / "p.txt");
        BatchRequest request;
        request.settings = FileTimeSettings{.setModified = true, .modified = newYear};
        RunBatch(hosts.services, request, rows, BatchMode::Execute);
        ASSERT_EQ(rows.CellText(1, kColumnPreview), "√"_t);

        const auto& changes = hosts.services.History().Entry(1).EntriesOf<TimeUndoEntry>();
        ASSERT_EQ(changes.size(), 2u);
        EXPECT_EQ(changes[0].exact.modified.tv_sec, old.st_mtim.tv_sec) << "p.txt, as it was";
        EXPECT_EQ(changes[1].exact.modified.tv_sec, newYear.toSecsSinceEpoch())
            << "q.txt, as p.txt's row left it";

        MemoryFileList undone;
        ASSERT_TRUE(UndoBatchRun(hosts.services, 0, undone));
        EXPECT_EQ(Stat(files / "p.txt").st_mtim.tv_sec, old.st_mtim.tv_sec);
        EXPECT_EQ(Stat(files / "p.txt").st_mtim.tv_nsec, old.st_mtim.tv_nsec);
        EXPECT_TRUE(hosts.services.History().Empty());
    }
}

// A process that may use one core does every row on the run's own thread with one job for all:
// that job must start each row afresh, after a failed row, a folder and a second row of one file
// alike, and the run must record what each row found and left as the workers do.
TEST_F(FileTimeColumnTest, OnOneCoreEveryRowIsDoneAndUndoneAsWithWorkers)
{
    cpu_set_t all;
    ASSERT_EQ(::sched_getaffinity(0, sizeof all, &all), 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(::sched_getcpu(), &one);
    ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);  // this thread alone, until the end
    struct Restore {
        cpu_set_t set;
        ~Restore() { ::sched_setaffinity(0, sizeof set, &set); }
    } restore{all};

    const std::vector<std::string> names = AddManyFiles(40);
    ::chmod((dir / "f7.txt").c_str(), 0444);
    fs::remove(dir / "f23.txt");
    ASSERT_EQ(::link((dir / "a.txt").c_str(), (dir / "z.txt").c_str()), 0);
    AddRows(list, dir.path(), {"z.txt", "sub", "a.txt"});
    const auto before = FolderFacts(dir.path());
    const struct stat old = Stat(dir / "a.txt");
    Execute({.setModified = true, .modified = newYear, .setAccessed = true, .accessed = newYear});

    const int first = 3;  // a.txt, b.txt and sub come first
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
        const bool fails = i == 7 || i == 23;
        EXPECT_EQ(list.CellText(first + i, kColumnPreview), fails ? "×"_t : "√"_t) << names[i];
    }
    const int rows = list.RowCount();
    EXPECT_EQ(list.CellText(rows - 3, kColumnPreview), "√"_t) << "z.txt";
    EXPECT_EQ(list.CellText(rows - 2, kColumnPreview), Text()) << "a folder is left alone";
    EXPECT_EQ(list.CellText(rows - 1, kColumnPreview), "√"_t) << "a.txt listed again";
    EXPECT_EQ(Stat(dir / "b.txt").st_mtim.tv_sec, newYear.toSecsSinceEpoch());
    EXPECT_EQ(ItemFacts(dir / "f7.txt"), before.at("f7.txt")) << "a failed file is left as it was";
    EXPECT_EQ(hosts.services.History().Entry(1).EntriesOf<TimeUndoEntry>().size(), 2u + 38u + 2u);
    // The rows were walked by their paths alone: a failure line still names the file by its path.
    ASSERT_EQ(hosts.summaries.size(), 1u);
    const std::string body = hosts.summaries[0].body.ToUtf8();
    for (const char* failed : {"f7.txt", "f23.txt"})
        EXPECT_NE(body.find((dir / failed).string() + "（"), std::string::npos) << body;

    UndoAndExpectAsBefore(old, before);
    EXPECT_TRUE(hosts.services.History().Empty());
}

TEST_F(FileTimeColumnTest, AReadOnlyOrMissingFileFailsEveryTickedTime)
{
    ::chmod((dir / "a.txt").c_str(), 0444);
    fs::remove(dir / "b.txt");
    const auto before = FolderFacts(dir.path());
    Execute({.setModified = true, .modified = newYear, .setAccessed = true, .accessed = newYear});
    EXPECT_EQ(list.CellText(0, kColumnPreview), "×"_t);
    EXPECT_EQ(list.CellText(1, kColumnPreview), "×"_t);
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
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another owner";
    ::chmod((dir / "a.txt").c_str(), 0066);
    ASSERT_EQ(::chown((dir / "b.txt").c_str(), 65534, 65534), 0);
    ::chmod((dir / "b.txt").c_str(), 0666);
    const auto before = FolderFacts(dir.path());
    for (const bool oneCore : {false, true}) {  // statuses read one by one, or a batch at once
        SCOPED_TRACE(oneCore ? "one core" : "the cores the test may use");
        std::optional<OnOneCore> pinned;
        if (oneCore)
            pinned.emplace();
        {
            NoPermissionOverride ordinaryUser;
            Execute({.setModified = true, .modified = newYear});
        }
        EXPECT_EQ(FolderFacts(dir.path()), before);
        EXPECT_EQ(list.CellText(0, kColumnPreview), "×"_t);
        EXPECT_EQ(list.CellText(1, kColumnPreview), "×"_t);
        ASSERT_EQ(hosts.summaries.size(), oneCore ? 2u : 1u);
        const std::string body = hosts.summaries.back().body.ToUtf8();
        // The reasons a handle opened for writing would have given: refused, then not permitted.
        EXPECT_NE(body.find(("a.txt（"_t + FailureReasonOf(EACCES) + "）"_t).ToUtf8()), std::string::npos)
            << body;
        EXPECT_NE(body.find(("b.txt（"_t + FailureReasonOf(EPERM) + "）"_t).ToUtf8()), std::string::npos)
            << body;
        EXPECT_TRUE(hosts.services.History().Empty());
    }
}

TEST_F(FileTimeColumnTest, NothingTickedChangesNothingAndAPreviewNeither)
{
    const auto before = FolderFacts(dir.path());
    BatchRequest request;
    request.settings = FileTimeSettings{.setModified = true, .modified = newYear};
    RunBatch(hosts.services, request, list, BatchMode::Preview);
    RunBatch(hosts.services, request, list, BatchMode::AutoPreview);
    Execute({});
    EXPECT_EQ(FolderFacts(dir.path()), before);
    EXPECT_EQ(list.CellText(0, kColumnPreview), Text());
    EXPECT_TRUE(hosts.summaries.empty());
    EXPECT_TRUE(hosts.services.History().Empty());
}

// What a run left of each file is what its undo later checks against. Where the file system keeps
// a time as it was set, that is not read again; a time past 2038 is read back. Either way it must
// be the file as it is: its inode and modified time to the nanosecond.
TEST(FileTimeColumnRecord, WhatTheRunLeftIsTheFileAsItIs)
{
    const QDateTime newYear{QDate(2020, 1, 1), QTime(0, 0), Qt::LocalTime};
    const QDateTime past2038{QDate(2040, 6, 1), QTime(12, 0), Qt::LocalTime};
    const struct {
        const char* label;
        FileTimeSettings settings;
    } cases[] = {
        {"modified, 2020", {.setModified = true, .modified = newYear}},
        {"modified, 2040", {.setModified = true, .modified = past2038}},
        {"accessed alone", {.setAccessed = true, .accessed = newYear}},
    };
    std::vector<fs::path> bases{fs::temp_directory_path()};
    if (::access("/dev/shm", W_OK) == 0)
        bases.emplace_back("/dev/shm");  // tmpfs, beside whatever the temporary folder is on
    for (const fs::path& base : bases)
        for (const auto& c : cases) {
            SCOPED_TRACE(base.string() + ", " + c.label);
            TempDir dir(base);
            RecordingHosts hosts;
            MemoryFileList list;
            for (const char* name : {"a.txt", "b.txt"}) {
                Write(dir / name, name);
                AgeFile(dir / name, 0644);
            }
            AddRows(list, dir.path(), {"a.txt", "b.txt"});
            BatchRequest request;
            request.settings = c.settings;
            RunBatch(hosts.services, request, list, BatchMode::Execute);
            ASSERT_TRUE(hosts.summaries.empty()) << hosts.summaries.front().body.ToUtf8();

            const auto& changes = hosts.services.History().Entry(1).EntriesOf<TimeUndoEntry>();
            ASSERT_EQ(changes.size(), 2u);
            for (std::size_t i = 0; i < changes.size(); ++i) {
                struct stat now {};
                ASSERT_EQ(::stat(changes[i].fsPath.c_str(), &now), 0);
                EXPECT_EQ(changes[i].left.inode, now.st_ino) << i;
                EXPECT_EQ(changes[i].left.modified,
                          std::int64_t{now.st_mtim.tv_sec} * 1'000'000'000 + now.st_mtim.tv_nsec)
                    << i;
            }
            MemoryFileList undone;
            ASSERT_TRUE(UndoBatchRun(hosts.services, 0, undone));
            EXPECT_TRUE(hosts.summaries.empty()) << hosts.summaries.front().body.ToUtf8();
            EXPECT_TRUE(hosts.services.History().Empty());
        }
}
