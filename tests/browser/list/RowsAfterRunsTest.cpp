// After an execution the list's rows show their items as they are: a file whose contents a run
// rewrote shows its new size and times, and a row inside a folder that the run renamed names
// the item where it is now. Each row is compared with a row read afresh from the disk. A rewrite
// runs on workers where the test may use several cores, and on the run's own thread on one core,
// where the row shows what the rewrite saw of the file: both are tried. The rows an undo lists
// again show their files as the undo left them, also where the undo's own look at a file it put
// back serves the row.

#include "RowChecks.h"
#include "batch/columns/CipherSettings.h"
#include "batch/run/RunBatch.h"
#include "batch/undo/UndoEngine.h"
#include "browser/list/FileListModel.h"
#include "support/BatchTestKit.h"
#include "support/Concatenated.h"
#include "support/OnOneCore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <ctime>
#include <string>
#include <vector>

using namespace batchtest;
using namespace rowchecks;
namespace fs = std::filesystem;

namespace {

void ExpectRewrittenFilesShowTheirNewSizeAndTimes()
{
    struct Case {
        const char* what;
        BatchRequest request;
    };
    BatchRequest longer;
    longer.settings = TextContentSettings{.mode = TextContentSettings::Mode::Replace,
                                          .matchText = Text("old"),
                                          .replaceTemplate = Text("much newer")};
    BatchRequest cipher;
    cipher.settings = CipherColumnSettings{.key = "钥匙"_t};
    const Case cases[] = {{"文本", longer}, {"密钥", cipher}};
    for (const Case& c : cases) {
        TempDir dir;
        RecordingHosts hosts;
        Write(dir / "改.txt", "an old text, old enough to be rewritten");
        Write(dir / "留.txt", "nothing to match");
        fs::create_directory(dir / "目录");
        for (const char* name : {"改.txt", "留.txt", "目录"})
            MakeOld(dir / name);
        FileListModel model;
        for (const char* name : {"改.txt", "留.txt", "目录"})
            model.AddFileRow(P(dir / name));
        const Text untouchedModified = model.CellText(1, kColumnModified);
        const std::optional<std::int64_t> sizeBefore = model.RowSize(0);

        RunBatch(hosts.services, c.request, model, BatchMode::Execute);

        ASSERT_EQ(model.CellText(0, kColumnPreview).ToUtf8(), "√") << c.what;
        EXPECT_NE(model.RowSize(0), sizeBefore) << c.what << ": the file was rewritten";
        for (int row = 0; row < model.RowCount(); ++row)
            ExpectRowShowsItem(model, row, c.what);
        if (std::string(c.what) == "文本") {
            EXPECT_EQ(model.CellText(1, kColumnModified), untouchedModified) << "a file left alone stays";
        }
    }
}

// Rows that name one file (two hard links, a link and its target, a file listed twice) all show
// the file as the last of them left it: side by side, and one far after the first, when the rows
// before it are long done.
void ExpectEveryRowOfAFileChangedTwiceShowsItAsItIs()
{
    struct Case {
        const char* what;
        std::vector<std::string> rows;  // of the file a.txt, its twin and its link
    };
    const Case cases[] = {{"hard links", {"a.txt", "twin.txt", "a.txt"}},
                          {"a link and its target", {"link.txt", "a.txt", "link.txt"}},
                          {"listed twice", {"a.txt", "a.txt", "a.txt"}}};
    const BatchRequest insert = InsertAtFileStartRequest(Text("+"));
    for (const Case& c : cases) {
        TempDir dir;
        RecordingHosts hosts;
        Write(dir / "a.txt", "text");
        fs::create_hard_link(dir / "a.txt", dir / "twin.txt");
        fs::create_symlink("a.txt", dir / "link.txt");
        MakeOld(dir / "a.txt");
        FileListModel model;
        model.AddFileRow(P(dir / c.rows[0]));
        model.AddFileRow(P(dir / c.rows[1]));
        for (int i = 0; i < 300; ++i) {
            const fs::path other = dir / Concatenated("f", std::to_string(i), ".txt");
            Write(other, "text");
            model.AddFileRow(P(other));
        }
        model.AddFileRow(P(dir / c.rows[2]));

        RunBatch(hosts.services, insert, model, BatchMode::Execute);

        ASSERT_EQ(Read(dir / "a.txt"), "+++text") << c.what;
        for (const int row : {0, 1, model.RowCount() - 1}) {
            ASSERT_EQ(model.CellText(row, kColumnPreview).ToUtf8(), "√") << c.what;
            ExpectRowShowsItem(model, row, c.what);
        }
    }
}

// After 文本 and 时间 are undone, every restored row shows its file as it is: a file listed twice
// or by a link and its target (restored twice, the row of the newer change too), a file with a
// stored hidden attribute, and a hidden name.
void ExpectRestoredRowsShowTheirFilesAsTheyAre()
{
    const BatchRequest insert = InsertAtFileStartRequest(Text("+"));
    BatchRequest times;
    times.settings =
        FileTimeSettings{.setModified = true, .modified = QDateTime(QDate(2020, 1, 1), QTime(0, 0))};
    struct Case {
        const char* what;
        const BatchRequest& request;
    };
    const std::vector<std::string> rows = {"a.txt", "存.txt", "link.txt", ".隐.txt", "a.txt", "b.txt"};
    for (const Case& c : {Case{"文本", insert}, Case{"时间", times}}) {
        TempDir dir;
        RecordingHosts hosts;
        for (const char* name : {"a.txt", "b.txt", "存.txt", ".隐.txt"})
            Write(dir / name, "text");
        fs::create_symlink("b.txt", dir / "link.txt");
        const char hidden[] = "0x2";  // where the file system keeps user attributes
        ::setxattr((dir / "存.txt").c_str(), "user.DOSATTRIB", hidden, sizeof hidden, 0);
        for (const char* name : {"a.txt", "b.txt", "存.txt", ".隐.txt"})
            MakeOld(dir / name);
        FileListModel model;
        for (const std::string& name : rows)
            model.AddFileRow(P(dir / name));

        RunBatch(hosts.services, c.request, model, BatchMode::Execute);
        ASSERT_EQ(model.CellText(0, kColumnPreview).ToUtf8(), "√") << c.what;
        ASSERT_TRUE(UndoBatchRun(hosts.services, 0, model)) << c.what;

        ASSERT_EQ(Read(dir / "a.txt"), "text") << c.what;
        ASSERT_EQ(Read(dir / "b.txt"), "text") << c.what;
        ASSERT_EQ(model.RowCount(), static_cast<int>(rows.size())) << c.what;
        for (int row = 0; row < model.RowCount(); ++row)
            ExpectRowShowsItem(model, row, std::string(c.what) + " undone");
    }
}

}  // namespace

TEST(RowsAfterRuns, RestoredRowsShowTheirFilesAsTheyAre)
{
    ExpectRestoredRowsShowTheirFilesAsTheyAre();
}

// The undo's thread restores the files one after the other and lists what it saw of each.
TEST(RowsAfterRuns, RestoredRowsShowTheirFilesAsTheyAreOnOneCore)
{
    const OnOneCore pinned;
    ASSERT_TRUE(pinned.pinned());
    ExpectRestoredRowsShowTheirFilesAsTheyAre();
}

TEST(RowsAfterRuns, RewrittenFilesShowTheirNewSizeAndTimes)
{
    ExpectRewrittenFilesShowTheirNewSizeAndTimes();
}

TEST(RowsAfterRuns, RewrittenFilesShowTheirNewSizeAndTimesOnOneCore)
{
    const OnOneCore pinned;
    ASSERT_TRUE(pinned.pinned());
    ExpectRewrittenFilesShowTheirNewSizeAndTimes();
}

TEST(RowsAfterRuns, RowsInsideARenamedFolderNameTheirItemsWhereTheyAre)
{
    TempDir dir;
    RecordingHosts hosts;
    Write(dir / "甲" / "乙" / "文件.txt", "1");
    Write(dir / "甲" / "外.txt", "2");
    Write(dir / "丙" / "内.txt", "3");
    FileListModel model;
    // As the recursive load lists them: each folder's row before what it holds.
    for (const fs::path& item : {dir / "甲", dir / "甲" / "外.txt", dir / "甲" / "乙",
                                 dir / "甲" / "乙" / "文件.txt", dir / "丙", dir / "丙" / "内.txt"})
        model.AddFileRow(P(item));

    RunBatch(hosts.services, NewMainNameRequest("新"_t), model, BatchMode::Execute);

    EXPECT_TRUE(fs::exists(dir / "新" / "新.txt"));
    EXPECT_TRUE(fs::exists(dir / "新" / "新" / "新.txt"));
    EXPECT_TRUE(fs::exists(dir / "丙" / "新.txt")) << "丙 could not take the name 甲 took";
    for (int row = 0; row < model.RowCount(); ++row) {
        ASSERT_TRUE(fs::exists(model.RowFsPath(row))) << model.RowFsPath(row);
        ExpectRowShowsItem(model, row, "renamed", false);
    }
}

TEST(RowsAfterRuns, EveryRowOfAFileChangedTwiceShowsItAsItIs)
{
    ExpectEveryRowOfAFileChangedTwiceShowsItAsItIs();
}

// One after the other on the run's thread, each row's file known from the rewrite's own opening.
TEST(RowsAfterRuns, EveryRowOfAFileChangedTwiceShowsItAsItIsOnOneCore)
{
    const OnOneCore pinned;
    ASSERT_TRUE(pinned.pinned());
    ExpectEveryRowOfAFileChangedTwiceShowsItAsItIs();
}
