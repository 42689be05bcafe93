#include "batch/fileops/DownloadSettings.h"
#include "batch/run/RunBatch.h"
#include "batch/run/SizeColumn.h"
#include "batch/undo/UndoHistory.h"
#include "core/RunState.h"
#include "core/services/Threads.h"
#include "core/text/Sizes.h"
#include "naming/rules/RenameEngine.h"
#include "support/BatchTestKit.h"
#include "support/Concatenated.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cctype>

using namespace batchtest;
namespace fs = std::filesystem;

namespace {

// The test's main thread is the UI thread of these runs.
const bool kMainIsUiThread = IsUiThread();

class RunBatchTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kMainIsUiThread);
        for (const char* name : {"a.txt", "b.txt", "c.txt"})
            Write(dir / name, name);
        list.AddRow(P(dir.path()), Text(".."), true);
        AddRows(list, dir.path(), {"a.txt", "b.txt", "c.txt"});
    }

    TempDir dir;
    RecordingHosts hosts;
    MemoryFileList list;
};

}  // namespace

TEST_F(RunBatchTest, PreviewFillsTheVisitedRowsOnlyAndChangesNothing)
{
    const auto before = TreePicture(dir.path());
    RunBatch(hosts.services, NewExtensionRequest(Text("md")), list, BatchMode::Preview);
    EXPECT_EQ(PreviewColumn(list), (std::vector<std::string>{"", "a.md", "b.md", "c.md"}));
    EXPECT_EQ(TreePicture(dir.path()), before);
    ASSERT_EQ(hosts.statuses.size(), 1u);
    EXPECT_EQ(hosts.statuses[0].ToUtf8().rfind("批处理(预览)完毕！", 0), 0u) << hosts.statuses[0].ToUtf8();
    EXPECT_TRUE(hosts.services.History().Empty());

    MemoryFileList selected;
    selected.AddRow(P(dir.path()), Text(".."), true);
    AddRows(selected, dir.path(), {"a.txt", "b.txt", "c.txt"});
    selected.SetSelectedRows({2});
    RunBatch(hosts.services, NewExtensionRequest(Text("md")), selected, BatchMode::Preview);
    EXPECT_EQ(PreviewColumn(selected), (std::vector<std::string>{"", "", "b.md", ""}));
    EXPECT_EQ(TreePicture(dir.path()), before);
}

TEST_F(RunBatchTest, ExecuteRenamesMarksRowsAndRecordsTheRun)
{
    RunBatch(hosts.services, NewExtensionRequest(Text("md")), list, BatchMode::Execute);
    EXPECT_EQ(PreviewColumn(list), (std::vector<std::string>{"", "√", "√", "√"}));
    for (const char* name : {"a", "b", "c"}) {
        EXPECT_EQ(Read(dir / (std::string(name) + ".md")), std::string(name) + ".txt");
        EXPECT_FALSE(fs::exists(dir / (std::string(name) + ".txt")));
    }
    EXPECT_EQ(list.CellText(1, kColumnName), Text("a.md"));
    ASSERT_EQ(hosts.statuses.size(), 1u);
    const std::string status = hosts.statuses[0].ToUtf8();
    EXPECT_EQ(status.rfind("批处理完毕！", 0), 0u) << status;
    EXPECT_GT(status.size(), std::string("批处理完毕！").size()) << "the duration follows";
    ASSERT_EQ(hosts.services.History().Size(), 1u);
    EXPECT_EQ(hosts.services.History().Entry(1).EntriesOf<RenameUndoEntry>().size(), 3u);
    EXPECT_TRUE(hosts.undoEnabled);
    EXPECT_TRUE(hosts.summaries.empty());
    EXPECT_FALSE(hosts.progressVisible);
    EXPECT_TRUE(hosts.services.Run().taskIdle.load());
    EXPECT_FALSE(hosts.services.Run().batchRunning.load());
    EXPECT_FALSE(hosts.services.Run().PanelLoading());
}

TEST_F(RunBatchTest, AClashFailsItsRowKeepsBothFilesAndIsSummarised)
{
    Write(dir / "b.md", "other");
    RunBatch(hosts.services, NewExtensionRequest(Text("md")), list, BatchMode::Execute);
    EXPECT_EQ(PreviewColumn(list), (std::vector<std::string>{"", "√", "×", "√"}));
    EXPECT_EQ(Read(dir / "b.txt"), "b.txt");
    EXPECT_EQ(Read(dir / "b.md"), "other");
    EXPECT_EQ(list.CellText(2, kColumnName), Text("b.txt"));
    ASSERT_EQ(hosts.summaries.size(), 1u);
    const RecordingHosts::Summary& summary = hosts.summaries[0];
    EXPECT_EQ(summary.caption, "批量修改失败！"_t);
    EXPECT_EQ(
        summary.heading.ToUtf8().rfind("总共 3 个文件，失败 1 个\r\n\r\n每个失败项后的括号里写着原因", 0), 0u)
        << summary.heading.ToUtf8();
    EXPECT_NE(summary.heading.ToUtf8().find("\r\n2、已存在同名项："), std::string::npos)
        << "the advice for this row";
    EXPECT_EQ(summary.heading.ToUtf8().find("重启电脑"), std::string::npos);
    EXPECT_EQ(summary.body, P(dir / "b.txt") + "（目标已存在）\r\n"_t);
    EXPECT_EQ(hosts.services.History().Entry(1).EntriesOf<RenameUndoEntry>().size(), 2u);
}

TEST_F(RunBatchTest, AutomaticPreviewStopsAtItsLimitAndShowsNothing)
{
    for (int i = 0; i < 30; ++i)
        list.AddRow(P(dir.path()), Text::FromBytes(Concatenated("n", std::to_string(i), ".txt")));
    BatchRequest request = NewExtensionRequest(Text("md"));
    request.functionPanel.preview20Checked = true;
    RunBatch(hosts.services, request, list, BatchMode::AutoPreview);
    int filled = 0;
    for (const std::string& cell : PreviewColumn(list))
        filled += !cell.empty();
    EXPECT_EQ(filled, 20);
    EXPECT_TRUE(list.CellText(0, kColumnPreview).empty());
    EXPECT_TRUE(hosts.statuses.empty());
    EXPECT_EQ(hosts.progressMaximum, -1);
}

TEST_F(RunBatchTest, UnsafeComputedNameFailsInsteadOfMoving)
{
    fs::create_directory(dir / "a.x");
    list.SetSelectedRows({1});
    RunBatch(hosts.services, NewExtensionRequest(Text("x/y")), list, BatchMode::Execute);
    EXPECT_EQ(list.CellText(1, kColumnPreview), "×"_t);
    EXPECT_TRUE(fs::exists(dir / "a.txt"));
    EXPECT_TRUE(fs::is_empty(dir / "a.x"));

    BatchRequest sanitised = NewExtensionRequest(Text("x/y"));
    sanitised.functionPanel.sanitiseChecked = true;
    RunBatch(hosts.services, sanitised, list, BatchMode::Execute);
    EXPECT_EQ(list.CellText(1, kColumnPreview), "√"_t);
    EXPECT_TRUE(fs::exists(dir / "a.x／y"));
}

TEST_F(RunBatchTest, TargetFolderCopiesUnderTheNewNameAndPreviewsThePath)
{
    BatchRequest request = NewExtensionRequest(Text("md"));
    request.functionPanel.moveButtonChecked = true;
    request.functionPanel.targetFolder = P(dir / "out" / "deep");
    const auto before = TreePicture(dir.path());
    RunBatch(hosts.services, request, list, BatchMode::Preview);
    EXPECT_EQ(list.CellText(1, kColumnPreview), P(dir / "out" / "deep" / "a.md"));
    EXPECT_EQ(TreePicture(dir.path()), before);

    RunBatch(hosts.services, request, list, BatchMode::Execute);
    EXPECT_EQ(Read(dir / "out" / "deep" / "b.md"), "b.txt");
    EXPECT_EQ(Read(dir / "b.txt"), "b.txt") << "a target folder copies";
    EXPECT_EQ(list.CellText(2, kColumnFolder), P(dir / "out" / "deep"));
    const UndoRecord& entry = hosts.services.History().Entry(1);
    EXPECT_TRUE(entry.copyMode);
    EXPECT_EQ(entry.EntriesOf<PathChangeEntry>().size(), 3u);
    EXPECT_EQ(entry.createdFolders, (std::vector<std::string>{S(dir / "out"), S(dir / "out" / "deep")}));
}

// 路径: a preview says there is none and never executes; an execution pairs the lines, and a
// source line that names nothing (a missing item, a relative text such as the boxes' sample) is
// a failure line with its reason, counted like the others.
TEST_F(RunBatchTest, PathColumnPreviewNeverExecutesAndEveryLineIsCounted)
{
    BatchRequest request;
    request.settings =
        PathTransferSettings{.sourcePaths = P(dir / "a.txt") + Text("\r\n") + P(dir / "missing") +
                                            Text("\r\n") + P(dir / "c.txt") + "\r\n\r\n绝对地址1"_t,
                             .targetPaths = P(dir / "p" / "a2.txt") + Text("\r\n\r\n") +
                                            P(dir / "p" / "c2.txt") + Text("\r\n\r\nx"),
                             .copy = false};
    const auto before = TreePicture(dir.path());
    RunBatch(hosts.services, request, list, BatchMode::AutoPreview);
    RunBatch(hosts.services, request, list, BatchMode::Preview);
    EXPECT_EQ(TreePicture(dir.path()), before);
    ASSERT_EQ(hosts.messages.size(), 1u) << "only the manual preview speaks";
    EXPECT_EQ(hosts.messages[0].ToUtf8().rfind("此栏目无需预览", 0), 0u);
    EXPECT_TRUE(hosts.services.History().Empty());
    EXPECT_EQ(list.RowCount(), 4) << "the list stays";

    RunBatch(hosts.services, request, list, BatchMode::Execute);
    EXPECT_EQ(Read(dir / "p" / "a2.txt"), "a.txt");
    EXPECT_EQ(Read(dir / "p" / "c2.txt"), "c.txt");
    EXPECT_FALSE(fs::exists(dir / "a.txt"));
    EXPECT_EQ(list.RowCount(), 2);
    ASSERT_EQ(hosts.services.History().Size(), 1u);
    EXPECT_FALSE(hosts.services.History().Entry(1).copyMode);
    ASSERT_EQ(hosts.summaries.size(), 1u);
    EXPECT_EQ(hosts.summaries[0].body,
              P(dir / "missing") + "（文件或文件夹不存在）\r\n绝对地址1（源路径不是绝对路径）\r\n"_t);
    EXPECT_EQ(hosts.summaries[0].heading.ToUtf8().rfind("总共 4 个文件，失败 2 个", 0), 0u)
        << hosts.summaries[0].heading.ToUtf8();
}

// An execution with no source line at all leaves the list alone and says it had nothing to do.
TEST_F(RunBatchTest, PathColumnWithoutSourcesSaysItDidNothing)
{
    BatchRequest request;
    request.settings = PathTransferSettings{.sourcePaths = Text(" \r\n\r\n"), .targetPaths = P(dir / "x")};
    const auto before = TreePicture(dir.path());
    RunBatch(hosts.services, request, list, BatchMode::Execute);
    EXPECT_EQ(TreePicture(dir.path()), before);
    EXPECT_EQ(list.RowCount(), 4) << "the list stays";
    EXPECT_TRUE(hosts.summaries.empty());
    ASSERT_EQ(hosts.statuses.size(), 1u);
    EXPECT_EQ(hosts.statuses[0].ToUtf8().rfind("批处理完毕，没有要处理的项！", 0), 0u)
        << hosts.statuses[0].ToUtf8();
}

TEST_F(RunBatchTest, FolderIntoItselfGetsAClearMark)
{
    fs::create_directory(dir / "box");
    MemoryFileList boxes;
    AddRows(boxes, dir.path(), {"box"});
    BatchRequest request = NewExtensionRequest(Text("md"));
    request.functionPanel.moveButtonChecked = true;
    request.functionPanel.targetFolder = P(dir / "box");
    RunBatch(hosts.services, request, boxes, BatchMode::Execute);
    EXPECT_EQ(boxes.CellText(0, kColumnPreview).ToUtf8().rfind("×", 0), 0u);
    EXPECT_NE(boxes.CellText(0, kColumnPreview), "×"_t) << "the mark says why";
    EXPECT_TRUE(fs::is_empty(dir / "box"));
}

TEST_F(RunBatchTest, PreviewsOfEveryColumnLeaveTheTreeAlone)
{
    Write(dir / "sub" / "inner.txt", "inner");
    list.AddRow(P(dir.path()), Text("sub"), true);
    // Each name column in order, with what its panel would hand over left at the form's choices.
    const std::vector<ColumnSettings> records = {
        CommonRenameSettings{.changeMainName = true,
                             .mainNameMode = CommonRenameSettings::MainName::TemplateOnly,
                             .mainNameTemplate = Text("n")},
        WildcardRenameSettings{.wildcard = Text("*"), .resultByStar = Text("*1/y")},
        ReplaceRenameSettings{.findText = Text("a"), .replacement = Text("../z")},
        DeleteRenameSettings{.forward = true, .byText = true, .deleteLeft = true},
        InsertRenameSettings{.forward = true, .text = Text("/x"), .byCharacters = true},
        ClearRenameSettings{.choice = {.presetsOn = true, .presetTicked = std::vector<bool>(36, true)}},
        ConvertRenameSettings{},
        ListRenameSettings{.manual = true, .manualNames = Text("l1\r\nl2\r\nl3\r\nl4\r\nl5")},
        TagRenameSettings{},
        TimeRenameSettings{},
        ExtractRenameSettings{},
    };
    ASSERT_EQ(records.size(), static_cast<size_t>(ColumnId::Extract) + 1);
    std::vector<BatchRequest> requests;
    for (size_t i = 0; i < records.size(); ++i) {
        BatchRequest request;
        request.settings = records[i];
        EXPECT_EQ(request.Column(), static_cast<ColumnId>(i));
        requests.push_back(request);
        if (auto* replace = std::get_if<ReplaceRenameSettings>(&request.settings))
            replace->replacePath = true;
        request.functionPanel.placeholdersChecked = true;
        requests.push_back(request);
        request.functionPanel.moveButtonChecked = true;
        request.functionPanel.targetFolder = P(dir / "target");
        requests.push_back(request);
    }
    BatchRequest path;
    path.settings = PathTransferSettings{.sourcePaths = P(dir / "a.txt"), .targetPaths = P(dir / "moved")};
    requests.push_back(path);

    const auto before = TreePicture(dir.path());
    hosts.messageAnswer = kButtonCancel;
    for (const BatchRequest& request : requests) {
        for (const BatchMode mode : {BatchMode::Preview, BatchMode::AutoPreview}) {
            MemoryFileList rows;
            rows.AddRow(P(dir.path()), Text(".."), true);
            AddRows(rows, dir.path(), {"a.txt", "b.txt", "c.txt", "sub"});
            RunBatch(hosts.services, request, rows, mode);
            EXPECT_EQ(TreePicture(dir.path()), before) << ColumnName(request.Column()).ToUtf8();
        }
    }
    EXPECT_TRUE(hosts.services.History().Empty());
}

// The per-run phrase state is dropped while the run still holds the task flags, so a preview
// that waits for them never sees it: at the last step before the run is given back (hiding the
// stop button) the state is already empty.
TEST_F(RunBatchTest, PhraseStateIsResetBeforeTheRunIsGivenBack)
{
    hosts.services.Executors().Set(ColumnId::PathTransfer, [](BatchRun& run) {
        run.services.Engine().PhraseState().lists.resize(3);
        return true;
    });
    struct AtRelease {
        bool seen = false;
        bool phraseStateEmpty = false;
        bool runHeld = false;
    } atRelease;
    hosts.services.Run().SetClaimHooks({.showStopButton =
                                            [&](bool shown) {
                                                if (shown)
                                                    return;
                                                atRelease.seen = true;
                                                atRelease.phraseStateEmpty =
                                                    hosts.services.Engine().PhraseState().lists.empty();
                                                atRelease.runHeld = hosts.services.Run().taskRunning;
                                            },
                                        .closePendingConnection = {}});
    BatchRequest request;
    request.settings = PathTransferSettings{};
    RunBatch(hosts.services, request, list, BatchMode::Execute);
    hosts.services.Run().SetClaimHooks({});
    ASSERT_TRUE(atRelease.seen);
    EXPECT_TRUE(atRelease.runHeld);
    EXPECT_TRUE(atRelease.phraseStateEmpty);
}

TEST(SizeColumn, RefreshWritesTheCurrentSizeOfLocalFilesOnly)
{
    TempDir dir;
    Write(dir / "a.bin", "12345");
    fs::create_directory(dir / "sub");
    MemoryFileList list;
    AddRows(list, dir.path(), {"a.bin", "sub"});
    list.AddRow(Text("ftp://127.0.0.1/x"), Text("r.bin"));
    list.AddRow(P(dir.path()), Text("gone.bin"));
    for (int row = 0; row < list.RowCount(); ++row)
        list.SetCellText(row, kColumnSize, Text("old"));
    EXPECT_EQ(RowName(list, 2), Text("r.bin"));

    Write(dir / "a.bin", std::string(2048, 'x'));
    RefreshSizeColumn(list);
    EXPECT_EQ(list.CellText(0, kColumnSize), FormatSize(2048));
    for (int row = 1; row < list.RowCount(); ++row)
        EXPECT_EQ(list.CellText(row, kColumnSize), Text("old")) << RowName(list, row).ToUtf8();
}

namespace {

// A host whose stop button is pressed when the progress reaches `stopAt`.
class StopAtPositionHosts : public RecordingHosts {
public:
    explicit StopAtPositionHosts(int stopAt) : stopAt_(stopAt) {}
    void SetProgressPosition(int position) override
    {
        RecordingHosts::SetProgressPosition(position);
        if (position == stopAt_)
            services.Run().StopTask();
    }

private:
    int stopAt_;
};

std::string StatusBeforeTheTime(const std::string& status, const std::string& ending)
{
    const std::size_t end = status.find(ending);
    return end == std::string::npos ? status : status.substr(0, end + ending.size());
}

}  // namespace

// A stopped run counts what the user calls items: the list's parent entry ".." is no item, and
// 下载 counts every address, also those it did not start.
TEST_F(RunBatchTest, AStoppedRunCountsItemsNotRows)
{
    {
        StopAtPositionHosts stopping(2);  // pressed during the parent entry's position
        RunBatch(stopping.services, NewExtensionRequest(Text("md")), list, BatchMode::Preview);
        ASSERT_EQ(stopping.statuses.size(), 1u);
        EXPECT_EQ(StatusBeforeTheTime(stopping.statuses[0].ToUtf8(), "项！"),
                  "批处理(预览)已手动停止，完成 2 / 3 项！")
            << "two files of three, the parent entry counted nowhere";
    }
    {
        StopAtPositionHosts stopping(3);
        MemoryFileList addresses;
        DownloadColumnSettings download{.fixedList = true, .saveFolder = P(dir.path())};
        for (const char* name : {"a", "b", "c", "d", "e"})
            download.addresses += Text("http://127.0.0.1:9/") + Text::FromUtf8(name) + Text("\r\n");
        BatchRequest request;
        request.settings = download;
        RunBatch(stopping.services, request, addresses, BatchMode::Preview);
        ASSERT_EQ(stopping.statuses.size(), 1u);
        EXPECT_EQ(StatusBeforeTheTime(stopping.statuses[0].ToUtf8(), "项！"),
                  "批处理(预览)已手动停止，完成 3 / 5 项！");
    }
}

// The run's time follows its closing words apart from them, also when they end in a name.
TEST_F(RunBatchTest, TheStatusSetsTheTimeApartFromANameOrAReason)
{
    BatchRequest request;
    request.settings = ReplaceRenameSettings{.findText = Text("(x"), .useRegex = true};
    RunBatch(hosts.services, request, list, BatchMode::Preview);
    ASSERT_FALSE(hosts.statuses.empty());
    const std::string failed = hosts.statuses.back().ToUtf8();
    RunBatch(hosts.services, NewExtensionRequest(Text("md")), list, BatchMode::Preview);
    const std::string reason = "3 项不能处理：正则表达式有误，名称未改：(x";
    ASSERT_NE(failed.find(reason), std::string::npos) << failed;
    EXPECT_EQ(failed.substr(failed.find(reason) + reason.size(), std::string("，用时 ").size()), "，用时 ")
        << failed;
    const std::string done = hosts.statuses.back().ToUtf8();
    const std::string plain = "批处理(预览)完毕！";
    ASSERT_EQ(done.rfind(plain, 0), 0u) << done;
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(done[plain.size()]))) << done;
    EXPECT_NE(done.find(" 毫秒"), std::string::npos) << done;
}
