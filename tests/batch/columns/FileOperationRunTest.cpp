// The row walk the file-operation columns share, seen through a recording operation, and the
// column 属性 on real files.

#include "batch/columns/AttributeSettings.h"
#include "batch/columns/FileOperationRun.h"
#include "batch/run/RunBatch.h"
#include "batch/undo/UndoEngine.h"
#include "core/RunState.h"
#include "core/services/Threads.h"
#include "support/BatchTestKit.h"
#include "support/Concatenated.h"
#include "support/ItemFacts.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/xattr.h>

#include <algorithm>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

using namespace batchtest;
namespace fs = std::filesystem;

namespace {

const bool kMainIsUiThread = IsUiThread();

// An operation whose behaviour each test states; it notes the items it was given.
class ScriptedOperation : public FileOperation {
public:
    FileOperationTraits traits;
    std::function<RowResult(BatchRun&, FileOperationItem&)> step = [](BatchRun&, FileOperationItem&) {
        return RowResult{};
    };
    std::vector<std::string> seen;
    std::vector<bool> transferred;

    FileOperationTraits Traits() const override { return traits; }
    RowResult Apply(BatchRun& run, FileOperationItem& item) override
    {
        seen.push_back(item.fsPath);
        transferred.push_back(item.transferred);
        return step(run, item);
    }
};

class FileOperationRunTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kMainIsUiThread);
        Write(dir / "a.txt", "a");
        Write(dir / "b.txt", "b");
        fs::create_directory(dir / "sub");
        hosts.services.Executors().Set(ColumnId::Attributes,
                                       [this](BatchRun& run) { return RunFileOperation(run, operation); });
        request.settings = AttributeSettings{};
    }

    // ".." first, an FTP row, then the three local items.
    void FillList()
    {
        list.AddRow(P(dir.path()), Text(".."), true);
        list.AddRow(Text("ftp:127.0.0.1/pub"), Text("remote.txt"));
        AddRows(list, dir.path(), {"a.txt", "b.txt", "sub"});
    }

    void SetTargetFolder(const fs::path& folder)
    {
        request.functionPanel.targetFolder = P(folder);
        request.functionPanel.moveButtonChecked = true;
    }

    Text Mark(int row) const { return list.CellText(row, kColumnPreview); }

    TempDir dir;
    RecordingHosts hosts;
    MemoryFileList list;
    BatchRequest request;
    ScriptedOperation operation;
};

}  // namespace

TEST_F(FileOperationRunTest, ExecutionMarksEachRowByItsOutcome)
{
    FillList();
    list.SetCellText(0, kColumnPreview, Text("kept"));
    operation.step = [](BatchRun&, FileOperationItem& item) {
        if (item.name == Text("b.txt"))
            return RowResult::Failed(Text("why"));
        if (item.isFolder)
            return RowResult::LeftAlone();
        return RowResult{};
    };
    ASSERT_TRUE(RunBatch(hosts.services, request, list, BatchMode::Execute));

    EXPECT_EQ(Mark(0), Text("kept")) << "the parent entry is passed over";
    EXPECT_EQ(Mark(1), Text()) << "an FTP row stays empty in an execution";
    EXPECT_EQ(Mark(2), "√"_t);
    EXPECT_EQ(Mark(3), "×"_t);
    EXPECT_EQ(Mark(4), Text()) << "an item left alone is not marked done";
    EXPECT_EQ(operation.seen, (std::vector<std::string>{S(dir / "a.txt"), S(dir / "b.txt"), S(dir / "sub")}));
    ASSERT_EQ(hosts.summaries.size(), 1u);
    EXPECT_NE(hosts.summaries[0].body.ToUtf8().find("b.txt（why）"), std::string::npos);
}

TEST_F(FileOperationRunTest, AnOperationThatWritesItsOwnMarkKeepsIt)
{
    FillList();
    operation.traits.writesOwnMark = true;
    operation.step = [](BatchRun& run, FileOperationItem& item) {
        EXPECT_EQ(run.list.CellText(item.row, kColumnPreview), "正在进行.."_t);
        if (item.name == Text("a.txt"))
            run.list.SetCellText(item.row, kColumnPreview, "√×"_t);
        return RowResult{};
    };
    RunBatch(hosts.services, request, list, BatchMode::Execute);
    EXPECT_EQ(Mark(2), "√×"_t);
    EXPECT_EQ(Mark(3), "正在进行.."_t);
}

TEST_F(FileOperationRunTest, PreviewShowsResultTextAndFtpRowsDoNotCountTowardTheLimit)
{
    FillList();
    list.AddRow(Text("ftp:127.0.0.1/pub"), Text("more.txt"));
    AddRows(list, dir.path(), {"a.txt"});
    request.functionPanel.preview20Checked = false;
    request.functionPanel.previewCount = 2;
    operation.step = [](BatchRun&, FileOperationItem& item) {
        return RowResult::Shown(item.targetPath + Text("<") + item.name + Text(">"));
    };
    const auto before = TreePicture(dir.path());
    RunBatch(hosts.services, request, list, BatchMode::AutoPreview);

    EXPECT_EQ(Mark(1), "不支持FTP"_t);
    EXPECT_EQ(Mark(2), Text("<a.txt>"));
    EXPECT_EQ(Mark(3), Text("<b.txt>"));
    EXPECT_EQ(Mark(4), Text()) << "the limit of two local rows was reached";
    EXPECT_EQ(TreePicture(dir.path()), before);
    EXPECT_TRUE(hosts.services.History().Empty());

    SetTargetFolder(dir / "out");
    operation.step = [](BatchRun&, FileOperationItem&) { return RowResult{}; };
    RunBatch(hosts.services, request, list, BatchMode::Preview);
    EXPECT_EQ(Mark(2), P(dir / "out" / "a.txt")) << "a preview shows where the copy would go";
    EXPECT_FALSE(fs::exists(dir / "out"));
}

TEST_F(FileOperationRunTest, WithATargetFolderTheOperationWorksOnTheCopy)
{
    AddRows(list, dir.path(), {"a.txt", "sub"});
    SetTargetFolder(dir / "out");
    RunBatch(hosts.services, request, list, BatchMode::Execute);

    EXPECT_EQ(operation.seen, (std::vector<std::string>{S(dir / "out" / "a.txt"), S(dir / "out" / "sub")}));
    EXPECT_EQ(operation.transferred, (std::vector<bool>{true, true}));
    EXPECT_EQ(Read(dir / "a.txt"), "a") << "the original stays";
    EXPECT_EQ(list.CellText(0, kColumnFolder), P(dir / "out"));
    ASSERT_EQ(hosts.services.History().Size(), 1u);
    const UndoRecord& record = hosts.services.History().Entry(1);
    EXPECT_TRUE(record.copyMode);
    EXPECT_EQ(record.EntriesOf<PathChangeEntry>().size(), 2u);

    MemoryFileList undone;
    UndoBatchRun(hosts.services, 0, undone);
    EXPECT_FALSE(fs::exists(dir / "out")) << "undo removes the copies and the folder made for them";
    EXPECT_TRUE(fs::exists(dir / "a.txt"));
}

TEST_F(FileOperationRunTest, ACopyTheDuplicatePromptSkipsIsLeftAlone)
{
    Write(dir / "out" / "a.txt", "there before");
    AddRows(list, dir.path(), {"a.txt", "b.txt"});
    SetTargetFolder(dir / "out");
    hosts.duplicateReplies.push_back({.answer = kDuplicateSkip});
    RunBatch(hosts.services, request, list, BatchMode::Execute);

    ASSERT_EQ(hosts.asked.size(), 1u);
    EXPECT_EQ(Read(dir / "out" / "a.txt"), "there before");
    EXPECT_EQ(Mark(0), Text()) << "skipped, so neither done nor failed";
    EXPECT_EQ(operation.seen, (std::vector<std::string>{S(dir / "out" / "b.txt")}));
    EXPECT_EQ(Mark(1), "√"_t);
}

TEST_F(FileOperationRunTest, AFailedTransferSkipsTheOperation)
{
    Write(dir / "blocker", "a file where the target folder should be");
    AddRows(list, dir.path(), {"a.txt"});
    SetTargetFolder(dir / "blocker");
    RunBatch(hosts.services, request, list, BatchMode::Execute);
    EXPECT_TRUE(operation.seen.empty());
    EXPECT_EQ(Mark(0), "×"_t);
    ASSERT_EQ(hosts.summaries.size(), 1u);
    EXPECT_NE(hosts.summaries[0].body.ToUtf8().find("a.txt（"), std::string::npos) << "with its reason";
}

TEST_F(FileOperationRunTest, TheWalkEndsWhenTheOperationOrTheStopButtonSaysSo)
{
    AddRows(list, dir.path(), {"a.txt", "b.txt", "sub"});
    operation.step = [](BatchRun&, FileOperationItem& item) {
        return RowResult{.endsRun = item.name == Text("a.txt")};
    };
    RunBatch(hosts.services, request, list, BatchMode::Execute);
    EXPECT_EQ(operation.seen.size(), 1u);

    operation.seen.clear();
    operation.step = [](BatchRun& run, FileOperationItem&) {
        run.runState.taskRunning = false;  // the stop button
        return RowResult{};
    };
    RunBatch(hosts.services, request, list, BatchMode::Execute);
    EXPECT_EQ(operation.seen.size(), 1u);
}

// An operation split in three steps: the job writes a file beside the item on a worker, and
// counts the times it was performed for each path.
class SplitOperation : public FileOperation {
public:
    struct Job : FileOperationJob {
        std::string fsPath;
        std::thread::id performer;
        SplitOperation* operation = nullptr;
        void Perform() override
        {
            performer = std::this_thread::get_id();
            Write(fsPath + ".done", "x");
            const std::lock_guard lock(operation->performedMutex);
            ++operation->performed[fsPath];
        }
    };

    int workers = 2;
    bool readsCells = true;
    bool inBatches = false;
    std::function<RowResult(BatchRun&, FileOperationItem&, Job*)> complete = [](BatchRun&, FileOperationItem&,
                                                                                Job*) { return RowResult{}; };
    std::vector<std::string> prepared, completed;
    int jobsMade = 0;
    std::mutex performedMutex;
    std::map<std::string, int> performed;

    FileOperationTraits Traits() const override
    {
        return {.workers = workers, .stepsReadCells = readsCells, .rowsInBatches = inBatches};
    }
    RowResult Apply(BatchRun& run, FileOperationItem& item) override { return ApplyBySteps(run, item); }
    void Prepare(BatchRun& run, FileOperationItem& item, std::unique_ptr<FileOperationJob>& job) override
    {
        EXPECT_EQ(run.list.CellText(item.row, kColumnPreview), "正在进行.."_t);
        if (readsCells) {
            EXPECT_EQ(item.path, RowFullPath(run.list, item.row));
            EXPECT_EQ(item.name, RowName(run.list, item.row));
        } else {
            EXPECT_TRUE(item.path.empty() && item.name.empty() && item.folder.empty())
                << "no copy of the cells";
        }
        prepared.push_back(item.fsPath);
        if (item.isFolder) {
            job.reset();
            return;
        }
        if (!job) {
            job = std::make_unique<Job>();
            ++jobsMade;
        }
        auto* mine = static_cast<Job*>(job.get());
        mine->fsPath = item.fsPath;
        mine->operation = this;
    }
    RowResult Complete(BatchRun& run, FileOperationItem& item, FileOperationJob* job) override
    {
        auto* done = static_cast<Job*>(job);
        EXPECT_EQ(done != nullptr, !item.isFolder);
        if (done) {
            EXPECT_NE(done->performer, std::this_thread::get_id()) << "the job ran on a worker";
            EXPECT_TRUE(fs::exists(done->fsPath + ".done")) << "Complete comes after the job";
        }
        completed.push_back(item.fsPath);
        RowResult result = complete(run, item, done);
        if (!done && result.outcome == RowOutcome::Done)
            result.outcome = RowOutcome::LeftAlone;  // no job: nothing was changed
        return result;
    }
};

class SplitOperationRunTest : public FileOperationRunTest {
protected:
    void SetUp() override
    {
        FileOperationRunTest::SetUp();
        hosts.services.Executors().Set(ColumnId::Attributes,
                                       [this](BatchRun& run) { return RunFileOperation(run, split); });
    }
    SplitOperation split;
};

// With or without copies of the cells for the steps, a failure line names its row by its path.
TEST_F(SplitOperationRunTest, RowsAreCompletedInOrderWithTheMarksAndFailuresOfTheirOutcomes)
{
    FillList();  // "..", an FTP row, a.txt, b.txt, sub
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i) {
        names.push_back("many" + std::to_string(i) + ".txt");
        Write(dir / names.back(), "m");
    }
    AddRows(list, dir.path(), names);
    split.complete = [this](BatchRun&, FileOperationItem& item, SplitOperation::Job*) {
        if (item.fsPath == S(dir / "b.txt") || item.fsPath == S(dir / "many7.txt"))
            return RowResult::Failed(Text("why"));
        return RowResult{};
    };
    for (const bool readsCells : {true, false}) {
        split.readsCells = readsCells;
        split.inBatches = !readsCells;
        split.prepared.clear();
        split.completed.clear();
        hosts.summaries.clear();
        for (int row = 0; row < list.RowCount(); ++row)
            list.SetCellText(row, kColumnPreview, row == 0 ? Text("kept") : Text());
        ASSERT_TRUE(RunBatch(hosts.services, request, list, BatchMode::Execute));

        EXPECT_EQ(split.completed, split.prepared) << "completed in the order prepared";
        ASSERT_EQ(split.completed.size(), 43u);
        EXPECT_EQ(split.completed[0], S(dir / "a.txt"));
        EXPECT_EQ(Mark(0), Text("kept"));
        EXPECT_EQ(Mark(1), Text()) << "an FTP row stays empty";
        EXPECT_EQ(Mark(2), "√"_t);
        EXPECT_EQ(Mark(3), "×"_t);
        EXPECT_EQ(Mark(4), Text()) << "left alone";
        for (int row = 5; row < list.RowCount(); ++row)
            EXPECT_EQ(Mark(row), row == 5 + 7 ? "×"_t : "√"_t) << row;
        ASSERT_EQ(hosts.summaries.size(), 1u);
        const std::string summary = hosts.summaries[0].body.ToUtf8();
        const std::size_t first = summary.find("/b.txt（why）");
        const std::size_t second = summary.find("/many7.txt（why）");
        EXPECT_NE(first, std::string::npos) << summary;
        EXPECT_NE(second, std::string::npos) << summary;
        EXPECT_LT(first, second) << "failure lines in row order";
    }
}

TEST_F(SplitOperationRunTest, AStopCompletesEveryRowWhoseJobRanAndClearsTheOthers)
{
    std::vector<std::string> names;
    for (int i = 0; i < 300; ++i) {
        names.push_back(Concatenated("f", std::to_string(i), ".txt"));
        Write(dir / names.back(), "f");
    }
    AddRows(list, dir.path(), names);
    for (const auto& [workers, inBatches] : {std::pair{1, false}, {3, false}, {1, true}, {3, true}}) {
        split.workers = workers;
        split.inBatches = inBatches;
        split.prepared.clear();
        split.completed.clear();
        for (int row = 0; row < list.RowCount(); ++row) {
            fs::remove(dir / (names[row] + ".done"));
            list.SetCellText(row, kColumnPreview, Text());  // no mark left from the run before
        }
        split.complete = [this](BatchRun& run, FileOperationItem& item, SplitOperation::Job*) {
            if (item.fsPath == S(dir / "f2.txt"))
                run.runState.taskRunning = false;  // the stop button
            return RowResult{};
        };
        RunBatch(hosts.services, request, list, BatchMode::Execute);

        EXPECT_GE(split.completed.size(), 3u);
        EXPECT_LT(split.prepared.size(), names.size()) << "no row is prepared after the stop";
        for (int row = 0; row < list.RowCount(); ++row) {
            const bool ran = fs::exists(dir / (names[row] + ".done"));
            const bool completed = std::find(split.completed.begin(), split.completed.end(),
                                             S(dir / names[row])) != split.completed.end();
            EXPECT_EQ(completed, ran) << "row " << row << ": a job that ran is completed, no other";
            EXPECT_EQ(Mark(row), ran ? "√"_t : Text())
                << "row " << row << ", " << workers << " workers" << (inBatches ? ", in batches" : "");
        }
    }
}

// The walk hands a job a row is done with out again for a later row, so a long run makes no job
// per row; still each file row's job runs once for that row, an FTP or folder row between them
// gets none, and each row is completed with its own path.
TEST_F(SplitOperationRunTest, JobsServeRowAfterRowAndEachRowIsPerformedOnce)
{
    std::vector<std::string> names;
    for (int i = 0; i < 700; ++i) {
        names.push_back(Concatenated("r", std::to_string(i), ".txt"));
        Write(dir / names.back(), "r");
    }
    for (const auto& [workers, readsCells] : {std::pair{1, false}, {3, false}, {3, true}}) {
        split.inBatches = !readsCells;
        list.ClearRows();
        AddRows(list, dir.path(), std::vector<std::string>(names.begin(), names.begin() + 400));
        list.AddRow(Text("ftp:127.0.0.1/pub"), Text("remote.txt"));
        AddRows(list, dir.path(), {"sub"});
        AddRows(list, dir.path(), std::vector<std::string>(names.begin() + 400, names.end()));
        split.workers = workers;
        split.readsCells = readsCells;
        split.prepared.clear();
        split.completed.clear();
        split.performed.clear();
        split.jobsMade = 0;
        ASSERT_TRUE(RunBatch(hosts.services, request, list, BatchMode::Execute));

        ASSERT_EQ(split.completed.size(), 701u) << "every local row, the folder included";
        EXPECT_EQ(split.completed, split.prepared);
        EXPECT_EQ(split.performed.size(), names.size());
        for (const std::string& name : names)
            EXPECT_EQ(split.performed[S(dir / name)], 1) << name << ", " << workers << " workers";
        EXPECT_LT(split.jobsMade, 300) << "jobs were handed out again";
        EXPECT_EQ(Mark(400), Text()) << "the FTP row";
        EXPECT_EQ(Mark(401), Text()) << "the folder, left alone";
        EXPECT_EQ(Mark(402), "√"_t);
    }
}

// The column 属性 on real files.
class AttributeColumnTest : public testing::Test {
protected:
    void SetUp() override
    {
        Write(dir / "a.txt", "a");
        Write(dir / "b.txt", "b");
        ::chmod((dir / "a.txt").c_str(), 0644);
        ::chmod((dir / "b.txt").c_str(), 0640);
        AddRows(list, dir.path(), {"a.txt", "b.txt"});
    }

    void Execute(int attributes)
    {
        BatchRequest request;
        request.settings = AttributeSettings{attributes};
        RunBatch(hosts.services, request, list, BatchMode::Execute);
    }

    static std::string DosAttrib(const fs::path& path)
    {
        char value[64];
        const ssize_t length = ::getxattr(path.c_str(), "user.DOSATTRIB", value, sizeof value);
        return length < 0 ? std::string("<none>") : std::string(value, static_cast<size_t>(length));
    }

    static mode_t Mode(const fs::path& path)
    {
        struct stat st {};
        ::stat(path.c_str(), &st);
        return st.st_mode & 07777;
    }

    TempDir dir;
    RecordingHosts hosts;
    MemoryFileList list;
};

TEST_F(AttributeColumnTest, EachItemGetsExactlyTheTickedAttributesAndUndoPutsBackModeAndValue)
{
    const auto before = FolderFacts(dir.path());
    Execute(1 + 2);  // 只读 and 隐藏
    EXPECT_EQ(Mode(dir / "a.txt"), 0444u);
    EXPECT_EQ(Mode(dir / "b.txt"), 0440u);
    EXPECT_EQ(DosAttrib(dir / "a.txt"), "0x2");
    EXPECT_EQ(list.CellText(0, kColumnAttributes), "只读,隐藏"_t);
    EXPECT_EQ(list.CellText(0, kColumnPreview), "√"_t);
    ASSERT_EQ(hosts.services.History().Size(), 1u);
    EXPECT_EQ(hosts.services.History().Entry(1).EntriesOf<AttributeUndoEntry>().size(), 2u);

    Execute(32);  // 存档 alone: read-only and hidden go
    EXPECT_EQ(Mode(dir / "a.txt"), 0644u & ~0022u) << "the owner gets the write bit back";
    EXPECT_EQ(DosAttrib(dir / "a.txt"), "0x20");
    EXPECT_EQ(list.CellText(0, kColumnAttributes), "存档"_t);

    MemoryFileList undone;
    ASSERT_TRUE(UndoBatchRun(hosts.services, 0, undone));
    EXPECT_EQ(Mode(dir / "a.txt"), 0444u);
    EXPECT_EQ(DosAttrib(dir / "a.txt"), "0x2");
    ASSERT_TRUE(UndoBatchRun(hosts.services, 0, undone));
    EXPECT_EQ(FolderFacts(dir.path()), before);
    EXPECT_EQ(DosAttrib(dir / "a.txt"), "<none>") << "a value the item never had is removed";
    EXPECT_EQ(undone.RowCount(), 2);
    EXPECT_TRUE(hosts.summaries.empty());
}

TEST_F(AttributeColumnTest, BitsOutsideTheFourStayInTheValue)
{
    ASSERT_EQ(::setxattr((dir / "a.txt").c_str(), "user.DOSATTRIB", "0x826", 5, 0), 0);
    Execute(0);  // nothing ticked
    EXPECT_EQ(DosAttrib(dir / "a.txt"), "0x800");
    EXPECT_EQ(DosAttrib(dir / "b.txt"), "<none>") << "no value is made to hold nothing";
}

TEST_F(AttributeColumnTest, AMissingItemFailsWithItsReasonAndIsNotRecorded)
{
    fs::remove(dir / "b.txt");
    Execute(2);
    EXPECT_EQ(list.CellText(1, kColumnPreview), "×"_t);
    ASSERT_EQ(hosts.summaries.size(), 1u);
    EXPECT_NE(hosts.summaries[0].body.ToUtf8().find("b.txt（"), std::string::npos);
    EXPECT_EQ(hosts.services.History().Entry(1).EntriesOf<AttributeUndoEntry>().size(), 1u);
}

TEST_F(AttributeColumnTest, APreviewChangesNothing)
{
    const auto before = FolderFacts(dir.path());
    BatchRequest request;
    request.settings = AttributeSettings{1 + 2 + 4 + 32};
    RunBatch(hosts.services, request, list, BatchMode::Preview);
    RunBatch(hosts.services, request, list, BatchMode::AutoPreview);
    EXPECT_EQ(FolderFacts(dir.path()), before);
    EXPECT_EQ(DosAttrib(dir / "a.txt"), "<none>");
    EXPECT_EQ(list.CellText(0, kColumnPreview), Text());
}
