#include "batch/run/BatchTestKit.h"
#include "batch/run/RunBatch.h"
#include "batch/undo/UndoEngine.h"
#include "batch/undo/UndoHistory.h"
#include "core/services/Threads.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace batchtest;
namespace fs = std::filesystem;

namespace {

const bool kMainIsUiThread = IsUiThread();

class UndoTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kMainIsUiThread);
        UndoHistory().Clear();
    }

    // Runs the request over the named items of the folder, in the order given.
    void Execute(const BatchRequest& request, const std::vector<std::string>& names)
    {
        MemoryFileList list;
        AddRows(list, dir.path(), names);
        RunBatch(request, list, false, false);
    }

    TempDir dir;
    RecordingHosts hosts;
    MemoryFileList undoList;
};

// 常用 with a new main name "f" and a number counted down from `start`.
BatchRequest CountDownRequest(int start)
{
    BatchRequest request;
    request.column = ColumnId::Common;
    request.panel.SetChecked("选择框改主名"_t, true)
        .SetIndex("组合框主名"_t, 1)
        .SetText("编辑框新主名"_t, Text("f"))
        .SetChecked("选择框数字"_t, true)
        .SetChecked("选择框小写"_t, true)
        .SetText("编辑框初始"_t, Text::FromBytes(std::to_string(start)))
        .SetText("编辑框间隔"_t, Text("-1"));
    return request;
}

}  // namespace

TEST_F(UndoTest, AChainInOneRunComesBackWhole)
{
    Write(dir / "f1.txt", "one");
    Write(dir / "f2.txt", "two");
    const auto before = TreePicture(dir.path());
    Execute(CountDownRequest(3), {"f2.txt", "f1.txt"});  // f2 -> f3, then f1 -> f2
    ASSERT_EQ(Read(dir / "f3.txt"), "two");
    ASSERT_EQ(Read(dir / "f2.txt"), "one");
    ASSERT_EQ(UndoHistory().Size(), 1u);

    EXPECT_TRUE(UndoBatchRun(0, undoList));
    EXPECT_EQ(TreePicture(dir.path()), before);
    EXPECT_TRUE(UndoHistory().Empty());
    EXPECT_FALSE(hosts.undoEnabled);
    EXPECT_EQ(undoList.RowCount(), 2) << "the restored items are listed";
    EXPECT_TRUE(hosts.summaries.empty());
    EXPECT_EQ(hosts.statuses.back().ToUtf8().rfind("撤销完毕！", 0), 0u);
}

TEST_F(UndoTest, ASwapOverThreeRunsComesBackWhole)
{
    Write(dir / "a.txt", "A");
    Write(dir / "b.txt", "B");
    const auto before = TreePicture(dir.path());
    Execute(NewMainNameRequest(Text("t")), {"a.txt"});
    Execute(NewMainNameRequest(Text("a")), {"b.txt"});
    Execute(NewMainNameRequest(Text("b")), {"t.txt"});
    ASSERT_EQ(Read(dir / "a.txt"), "B");
    ASSERT_EQ(Read(dir / "b.txt"), "A");
    ASSERT_EQ(UndoHistory().Size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(UndoBatchRun(0, undoList));
    EXPECT_EQ(TreePicture(dir.path()), before);
}

TEST_F(UndoTest, WhatCannotBeRestoredStaysInTheHistory)
{
    Write(dir / "a.txt", "A");
    Write(dir / "b.txt", "B");
    Execute(NewExtensionRequest(Text("md")), {"a.txt", "b.txt"});
    Write(dir / "a.txt", "new");  // takes the old name back: a.md cannot return
    EXPECT_TRUE(UndoBatchRun(0, undoList));
    EXPECT_EQ(Read(dir / "b.txt"), "B");
    EXPECT_EQ(Read(dir / "a.txt"), "new");
    EXPECT_EQ(Read(dir / "a.md"), "A");
    ASSERT_EQ(UndoHistory().Size(), 1u);
    ASSERT_EQ(UndoHistory().Entry(1).renames.size(), 1u);
    EXPECT_EQ(UndoHistory().Entry(1).renames[0].oldName, Text("a.txt"));
    ASSERT_EQ(hosts.summaries.size(), 1u);
    EXPECT_EQ(hosts.summaries[0].caption, "撤销操作失败！"_t);
    EXPECT_EQ(hosts.summaries[0].heading.ToUtf8().rfind("总共 2 个文件，失败 1 个", 0), 0u);
    EXPECT_EQ(hosts.summaries[0].body, P(dir / "a.md") + Text("\r\n"));

    fs::remove(dir / "a.txt");
    EXPECT_TRUE(UndoBatchRun(0, undoList));
    EXPECT_EQ(Read(dir / "a.txt"), "A");
    EXPECT_TRUE(UndoHistory().Empty());
}

TEST_F(UndoTest, CopyUndoRemovesOnlyWhatTheRunCreated)
{
    Write(dir / "a.txt", "A");
    Write(dir / "b.txt", "B");
    Write(dir / "out" / "b.md", "was there");
    Write(dir / "out" / "keep" / "x", "x");
    BatchRequest request = NewExtensionRequest(Text("md"));
    request.functionPanel.moveButtonChecked = true;
    request.functionPanel.targetFolderCaption = P(dir / "out" / "new" / "deeper");
    Execute(request, {"a.txt"});
    request.functionPanel.targetFolderCaption = P(dir / "out");
    hosts.duplicateReplies.push_back({kDuplicateSkip, false});
    Execute(request, {"b.txt"});
    EXPECT_EQ(Read(dir / "out" / "b.md"), "was there");
    EXPECT_EQ(hosts.asked.size(), 1u);
    EXPECT_EQ(UndoHistory().Size(), 1u) << "a skipped clash changes nothing";

    EXPECT_TRUE(UndoBatchRun(0, undoList));
    EXPECT_FALSE(fs::exists(dir / "out" / "new")) << "created folders go when empty";
    EXPECT_EQ(Read(dir / "out" / "b.md"), "was there");
    EXPECT_EQ(Read(dir / "out" / "keep" / "x"), "x");
    EXPECT_EQ(Read(dir / "a.txt"), "A");
}

TEST_F(UndoTest, PathColumnMoveComesBackAndCopyIsDeleted)
{
    Write(dir / "src" / "tree" / "f", "F");
    Write(dir / "g.txt", "G");
    const auto before = TreePicture(dir.path());
    for (const bool copy : {false, true}) {
        BatchRequest request;
        request.column = ColumnId::PathTransfer;
        request.panel.SetText("编辑框源路径"_t, P(dir / "src" / "tree") + Text("\n") + P(dir / "g.txt"));
        request.panel.SetText("编辑框目标路径"_t,
                              P(dir / "dst" / "t2") + Text("\n") + P(dir / "dst" / "g2.txt"));
        request.panel.SetChecked("单选框复制"_t, copy);
        MemoryFileList list;
        RunBatch(request, list, false, false);
        EXPECT_EQ(Read(dir / "dst" / "t2" / "f"), "F");
        EXPECT_EQ(fs::exists(dir / "src" / "tree"), copy);
        EXPECT_TRUE(UndoBatchRun(0, undoList));
        EXPECT_EQ(TreePicture(dir.path()), before) << (copy ? "copy" : "move");
    }
}

// A list that records the size of each batch of rows it is handed.
class BatchCountingList : public MemoryFileList {
public:
    void AddFileRows(const std::vector<ItemToAdd>& items) override
    {
        batches.push_back(items.size());
        MemoryFileList::AddFileRows(items);
    }
    std::vector<std::size_t> batches;
};

TEST_F(UndoTest, RestoredItemsAreListedInTheOrderOfTheRunInOneInsertion)
{
    std::vector<std::string> names;
    for (int i = 0; i < 600; ++i) {
        names.push_back("n" + std::to_string(i) + ".txt");
        Write(dir / names.back(), "x");
    }
    Execute(NewExtensionRequest(Text("md")), names);
    BatchCountingList list;
    EXPECT_TRUE(UndoBatchRun(0, list));
    ASSERT_EQ(list.RowCount(), 600);
    for (int row = 0; row < 600; ++row)
        ASSERT_EQ(list.CellText(row, kColumnName).ToUtf8(), names[static_cast<std::size_t>(row)]) << row;
    EXPECT_EQ(list.CellText(0, kColumnFolder), P(dir.path()));
    EXPECT_EQ(list.batches, std::vector<std::size_t>{600}) << "a shown list takes one insertion";
}

// A file copied or moved onto an existing one with the answer 覆盖: undo gives the file that was
// there its bytes back.
TEST_F(UndoTest, ReplacedTargetGetsItsBytesBack)
{
    for (const bool copy : {true, false}) {
        SCOPED_TRACE(copy ? "copy" : "move");
        TempDir here;
        Write(here / "src.txt", "new");
        Write(here / "dst" / "t.txt", "old");
        const auto before = TreePicture(here.path());
        BatchRequest request;
        request.column = ColumnId::PathTransfer;
        request.panel.SetText("编辑框源路径"_t, P(here / "src.txt"))
            .SetText("编辑框目标路径"_t, P(here / "dst" / "t.txt"))
            .SetChecked("单选框复制"_t, copy);
        hosts.duplicateReplies.push_back({kDuplicateOverwrite, false});
        MemoryFileList list;
        RunBatch(request, list, false, false);
        ASSERT_EQ(Read(here / "dst" / "t.txt"), "new");
        ASSERT_EQ(fs::exists(here / "src.txt"), copy);

        EXPECT_TRUE(UndoBatchRun(0, undoList));
        EXPECT_EQ(TreePicture(here.path()), before);
        EXPECT_TRUE(hosts.summaries.empty());
    }
}

// Undo of a copied folder removes what the copy put there; what came into it afterwards stays,
// and so do the folders that hold it.
TEST_F(UndoTest, UndoOfACopiedFolderKeepsWhatCameLater)
{
    Write(dir / "src" / "f", "F");
    Write(dir / "src" / "sub" / "g", "G");
    Write(dir / "src" / "other" / "h", "H");
    fs::create_directory(dir / "src" / "empty");
    BatchRequest request;
    request.column = ColumnId::PathTransfer;
    request.panel.SetText("编辑框源路径"_t, P(dir / "src"))
        .SetText("编辑框目标路径"_t, P(dir / "dst" / "copy"))
        .SetChecked("单选框复制"_t, true);
    MemoryFileList list;
    RunBatch(request, list, false, false);
    ASSERT_EQ(Read(dir / "dst" / "copy" / "sub" / "g"), "G");
    Write(dir / "dst" / "copy" / "later.txt", "L");
    Write(dir / "dst" / "copy" / "sub" / "later", "M");
    const auto source = TreePicture(dir / "src");

    EXPECT_TRUE(UndoBatchRun(0, undoList));
    EXPECT_EQ(TreePicture(dir / "dst"), (std::map<std::string, std::string>{{"copy", "<folder>"},
                                                                            {"copy/later.txt", "L"},
                                                                            {"copy/sub", "<folder>"},
                                                                            {"copy/sub/later", "M"}}));
    EXPECT_EQ(TreePicture(dir / "src"), source);
    EXPECT_TRUE(hosts.summaries.empty());
}

TEST_F(UndoTest, EmptyHistorySaysSo)
{
    UndoNewestRun(undoList);
    ASSERT_EQ(hosts.messages.size(), 1u);
    EXPECT_EQ(hosts.messages[0], "没有可撤销的记录！"_t);
}
