#include "batch/columns/TextContentSettings.h"
#include "batch/run/RunBatch.h"
#include "batch/undo/UndoEngine.h"
#include "batch/undo/UndoHistory.h"
#include "core/services/Threads.h"
#include "support/BatchTestKit.h"
#include "support/Concatenated.h"
#include "support/ItemFacts.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace batchtest;
namespace fs = std::filesystem;

namespace {

const bool kMainIsUiThread = IsUiThread();

class UndoTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(kMainIsUiThread); }

    // Runs the request over the named items of the folder, in the order given.
    void Execute(const BatchRequest& request, const std::vector<std::string>& names)
    {
        MemoryFileList list;
        AddRows(list, dir.path(), names);
        RunBatch(hosts.services, request, list, BatchMode::Execute);
    }

    TempDir dir;
    RecordingHosts hosts;
    MemoryFileList undoList;
};

// 常用 with a new main name "f" and a number counted down from `start`.
BatchRequest CountDownRequest(int start)
{
    BatchRequest request;
    request.settings =
        CommonRenameSettings{.changeMainName = true,
                             .mainNameMode = CommonRenameSettings::MainName::TemplateAndNumber,
                             .mainNameTemplate = Text("f"),
                             .numbering = NumberingSettings{
                                 .digitsOrLetters = true, .lowerCase = true, .start = start, .step = -1}};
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
    ASSERT_EQ(hosts.services.History().Size(), 1u);

    EXPECT_TRUE(UndoBatchRun(hosts.services, 0, undoList));
    EXPECT_EQ(TreePicture(dir.path()), before);
    EXPECT_TRUE(hosts.services.History().Empty());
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
    ASSERT_EQ(hosts.services.History().Size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(UndoBatchRun(hosts.services, 0, undoList));
    EXPECT_EQ(TreePicture(dir.path()), before);
}

TEST_F(UndoTest, WhatCannotBeRestoredStaysInTheHistory)
{
    Write(dir / "a.txt", "A");
    Write(dir / "b.txt", "B");
    Execute(NewExtensionRequest(Text("md")), {"a.txt", "b.txt"});
    Write(dir / "a.txt", "new");  // takes the old name back: a.md cannot return
    EXPECT_TRUE(UndoBatchRun(hosts.services, 0, undoList));
    EXPECT_EQ(Read(dir / "b.txt"), "B");
    EXPECT_EQ(Read(dir / "a.txt"), "new");
    EXPECT_EQ(Read(dir / "a.md"), "A");
    ASSERT_EQ(hosts.services.History().Size(), 1u);
    ASSERT_EQ(hosts.services.History().Entry(1).EntriesOf<RenameUndoEntry>().size(), 1u);
    EXPECT_EQ(hosts.services.History().Entry(1).EntriesOf<RenameUndoEntry>()[0].oldName, "a.txt");
    ASSERT_EQ(hosts.summaries.size(), 1u);
    EXPECT_EQ(hosts.summaries[0].caption, "撤销操作失败！"_t);
    EXPECT_EQ(hosts.summaries[0].heading.ToUtf8().rfind("总共 2 个文件，失败 1 个", 0), 0u);
    EXPECT_EQ(hosts.summaries[0].body, P(dir / "a.md") + "（目标已存在）\r\n"_t);

    fs::remove(dir / "a.txt");
    EXPECT_TRUE(UndoBatchRun(hosts.services, 0, undoList));
    EXPECT_EQ(Read(dir / "a.txt"), "A");
    EXPECT_TRUE(hosts.services.History().Empty());
}

// The undo button never sticks on a change it cannot restore: what failed stays in the history
// for the undo viewer, and the button goes on to the older runs.
TEST_F(UndoTest, TheUndoButtonGoesOnPastWhatItCouldNotRestore)
{
    Write(dir / "a.txt", "A");
    Write(dir / "b.txt", "B");
    Write(dir / "c.txt", "C");
    Execute(NewExtensionRequest(Text("log")), {"c.txt"});
    Execute(NewExtensionRequest(Text("md")), {"a.txt", "b.txt"});
    Write(dir / "a.txt", "new");  // takes the old name back: a.md cannot return

    UndoNewestRun(hosts.services, undoList);
    ASSERT_EQ(hosts.summaries.size(), 1u);
    EXPECT_EQ(hosts.summaries[0].body, P(dir / "a.md") + "（目标已存在）\r\n"_t);
    EXPECT_EQ(Read(dir / "b.txt"), "B");
    ASSERT_EQ(hosts.services.History().Size(), 2u);
    EXPECT_EQ(hosts.services.History().Entry(1).EntriesOf<RenameUndoEntry>().size(), 1u);
    EXPECT_TRUE(hosts.undoEnabled) << "the older run is still to undo";

    UndoNewestRun(hosts.services, undoList);
    EXPECT_EQ(hosts.summaries.size(), 1u) << "no second failure";
    EXPECT_EQ(Read(dir / "c.txt"), "C");
    ASSERT_EQ(hosts.services.History().Size(), 1u) << "what failed stays for the undo viewer";
    EXPECT_FALSE(hosts.undoEnabled);
    UndoNewestRun(hosts.services, undoList);
    ASSERT_EQ(hosts.messages.size(), 1u);
    EXPECT_EQ(hosts.messages[0], "没有可撤销的记录！"_t);
    EXPECT_EQ(Read(dir / "a.md"), "A");

    // Once its cause is gone, the undo viewer undoes what stayed.
    fs::remove(dir / "a.txt");
    EXPECT_TRUE(UndoBatchRun(hosts.services, 1, undoList));
    EXPECT_EQ(Read(dir / "a.txt"), "A");
    EXPECT_TRUE(hosts.services.History().Empty());
    EXPECT_EQ(hosts.summaries.size(), 1u);
}

// A stop leaves what was not reached for the undo button, which takes it next.
TEST_F(UndoTest, TheUndoButtonTakesWhatAStopLeftNext)
{
    StoppingHosts stopping;
    std::vector<std::string> names;
    for (int i = 0; i < 6; ++i) {
        names.push_back("f" + std::to_string(i) + ".txt");
        Write(dir / names.back(), names.back());
    }
    Write(dir / "c.txt", "C");
    MemoryFileList list;
    AddRows(list, dir.path(), {"c.txt"});
    RunBatch(stopping.services, NewExtensionRequest(Text("log")), list, BatchMode::Execute);
    MemoryFileList many;
    AddRows(many, dir.path(), names);
    RunBatch(stopping.services, NewExtensionRequest(Text("md")), many, BatchMode::Execute);

    stopping.stopAt = 2;
    UndoNewestRun(stopping.services, undoList);
    ASSERT_EQ(stopping.services.History().Size(), 2u);
    const std::size_t left = stopping.services.History().Entry(1).EntriesOf<RenameUndoEntry>().size();
    ASSERT_GT(left, 0u);
    ASSERT_LT(left, names.size());
    stopping.stopAt = -1;
    UndoNewestRun(stopping.services, undoList);
    ASSERT_EQ(stopping.services.History().Size(), 1u);
    for (const std::string& name : names)
        EXPECT_EQ(Read(dir / name), name);
    EXPECT_TRUE(fs::exists(dir / "c.log")) << "the older run is next";
    EXPECT_TRUE(stopping.summaries.empty());
}

TEST_F(UndoTest, CopyUndoRemovesOnlyWhatTheRunCreated)
{
    Write(dir / "a.txt", "A");
    Write(dir / "b.txt", "B");
    Write(dir / "out" / "b.md", "was there");
    Write(dir / "out" / "keep" / "x", "x");
    BatchRequest request = NewExtensionRequest(Text("md"));
    request.functionPanel.moveButtonChecked = true;
    request.functionPanel.targetFolder = P(dir / "out" / "new" / "deeper");
    Execute(request, {"a.txt"});
    request.functionPanel.targetFolder = P(dir / "out");
    hosts.duplicateReplies.push_back({kDuplicateSkip, false});
    Execute(request, {"b.txt"});
    EXPECT_EQ(Read(dir / "out" / "b.md"), "was there");
    EXPECT_EQ(hosts.asked.size(), 1u);
    EXPECT_EQ(hosts.services.History().Size(), 1u) << "a skipped clash changes nothing";

    EXPECT_TRUE(UndoBatchRun(hosts.services, 0, undoList));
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
        request.settings = PathTransferSettings{
            .sourcePaths = P(dir / "src" / "tree") + Text("\n") + P(dir / "g.txt"),
            .targetPaths = P(dir / "dst" / "t2") + Text("\n") + P(dir / "dst" / "g2.txt"),
            .copy = copy};
        MemoryFileList list;
        RunBatch(hosts.services, request, list, BatchMode::Execute);
        EXPECT_EQ(Read(dir / "dst" / "t2" / "f"), "F");
        EXPECT_EQ(fs::exists(dir / "src" / "tree"), copy);
        EXPECT_TRUE(UndoBatchRun(hosts.services, 0, undoList));
        EXPECT_EQ(TreePicture(dir.path()), before) << (copy ? "copy" : "move");
    }
}

// A list that records the size of each batch of rows it is handed.
class BatchCountingList : public MemoryFileList {
public:
    using MemoryFileList::AddFileRows;
    void AddFileRows(std::size_t count, const std::function<ItemToAdd(std::size_t)>& itemAt) override
    {
        batches.push_back(count);
        MemoryFileList::AddFileRows(count, itemAt);
    }
    std::vector<std::size_t> batches;
};

TEST_F(UndoTest, RestoredItemsAreListedInTheOrderOfTheRunInOneInsertion)
{
    std::vector<std::string> names;
    for (int i = 0; i < 600; ++i) {
        names.push_back(Concatenated("n", std::to_string(i), ".txt"));
        Write(dir / names.back(), "x");
    }
    Execute(NewExtensionRequest(Text("md")), names);
    BatchCountingList list;
    EXPECT_TRUE(UndoBatchRun(hosts.services, 0, list));
    ASSERT_EQ(list.RowCount(), 600);
    for (int row = 0; row < 600; ++row)
        ASSERT_EQ(list.CellText(row, kColumnName).ToUtf8(), names[static_cast<std::size_t>(row)]) << row;
    EXPECT_EQ(list.CellText(0, kColumnFolder), P(dir.path()));
    EXPECT_EQ(list.batches, std::vector<std::size_t>{600}) << "a shown list takes one insertion";
}

namespace {

// 路径 from each source line to the target line of the same number.
BatchRequest PathRequest(const std::vector<fs::path>& sources, const std::vector<fs::path>& targets,
                         bool copy)
{
    Text sourceLines, targetLines;
    for (const fs::path& source : sources)
        sourceLines += P(source) + Text("\n");
    for (const fs::path& target : targets)
        targetLines += P(target) + Text("\n");
    BatchRequest request;
    request.settings =
        PathTransferSettings{.sourcePaths = sourceLines, .targetPaths = targetLines, .copy = copy};
    return request;
}

std::vector<std::string> HiddenNamesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().front() == '.')
            names.push_back(entry.path().filename().string());
    return names;
}

}  // namespace

// Files copied or moved onto existing items with the answer 覆盖: undo gives back the items that
// were there as themselves (the same inode, so content, mode, time and owner), a link as a link,
// and leaves nothing hidden behind.
TEST_F(UndoTest, ReplacedItemsComeBackAsThemselves)
{
    for (const bool copy : {true, false}) {
        SCOPED_TRACE(copy ? "copy" : "move");
        TempDir here;
        Write(here / "src" / "file.txt", "new");
        Write(here / "src" / "link", "new link");
        Write(here / "dst" / "file.txt", "old");
        AgeFile(here / "dst" / "file.txt", 0640);
        fs::create_symlink("elsewhere", here / "dst" / "link");
        const auto sources = FolderFacts(here / "src");
        const auto targets = FolderFacts(here / "dst");
        hosts.duplicateReplies = {{kDuplicateOverwrite, false}, {kDuplicateOverwrite, false}};
        MemoryFileList list;
        RunBatch(hosts.services,
                 PathRequest({here / "src" / "file.txt", here / "src" / "link"},
                             {here / "dst" / "file.txt", here / "dst" / "link"}, copy),
                 list, BatchMode::Execute);
        ASSERT_EQ(Read(here / "dst" / "file.txt"), "new");
        ASSERT_EQ(Read(here / "dst" / "link"), "new link");
        ASSERT_FALSE(fs::is_symlink(here / "dst" / "link"));
        ASSERT_EQ(fs::exists(here / "src" / "file.txt"), copy);

        EXPECT_TRUE(UndoBatchRun(hosts.services, 0, undoList));
        EXPECT_EQ(FolderFacts(here / "dst"), targets);
        if (copy)
            EXPECT_EQ(FolderFacts(here / "src"), sources);
        else
            EXPECT_EQ(TreePicture(here / "src"),
                      (std::map<std::string, std::string>{{"file.txt", "new"}, {"link", "new link"}}));
        EXPECT_TRUE(hosts.summaries.empty());
        EXPECT_TRUE(hosts.services.History().Empty());
    }
}

// When the new file cannot be put in place, the item it was to replace is back at once.
TEST_F(UndoTest, FailedReplacementLeavesTheOldFileWhereItWas)
{
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);  // a pipe has no content to copy
    Write(dir / "dst" / "pipe", "old");
    AgeFile(dir / "dst" / "pipe", 0600);
    const auto targets = FolderFacts(dir / "dst");
    hosts.duplicateReplies = {{kDuplicateOverwrite, false}};
    MemoryFileList list;
    RunBatch(hosts.services, PathRequest({dir / "pipe"}, {dir / "dst" / "pipe"}, true), list,
             BatchMode::Execute);
    EXPECT_EQ(hosts.asked.size(), 1u);
    EXPECT_EQ(FolderFacts(dir / "dst"), targets);
    ASSERT_EQ(hosts.summaries.size(), 1u);
    EXPECT_EQ(hosts.summaries[0].body, P(dir / "pipe") + "（不支持此类文件）\r\n"_t);
    EXPECT_TRUE(hosts.services.History().Empty());
}

// A move back that finds its old place taken fails; the replaced item stays aside with the
// entry, and the entry can be undone once the place is free.
TEST_F(UndoTest, UndoThatCannotMoveBackKeepsTheReplacedItemForLater)
{
    Write(dir / "a.txt", "new");
    Write(dir / "dst" / "a.txt", "old");
    const auto targets = FolderFacts(dir / "dst");
    hosts.duplicateReplies = {{kDuplicateOverwrite, false}};
    MemoryFileList list;
    RunBatch(hosts.services, PathRequest({dir / "a.txt"}, {dir / "dst" / "a.txt"}, false), list,
             BatchMode::Execute);
    Write(dir / "a.txt", "came later");

    EXPECT_TRUE(UndoBatchRun(hosts.services, 0, undoList));
    EXPECT_EQ(Read(dir / "dst" / "a.txt"), "new");
    EXPECT_EQ(Read(dir / "a.txt"), "came later");
    ASSERT_EQ(hosts.summaries.size(), 1u);
    EXPECT_EQ(hosts.summaries[0].body, P(dir / "a.txt") + "（目标已存在）\r\n"_t);
    ASSERT_EQ(hosts.services.History().Size(), 1u);

    fs::remove(dir / "a.txt");
    EXPECT_TRUE(UndoBatchRun(hosts.services, 0, undoList));
    EXPECT_EQ(Read(dir / "a.txt"), "new");
    EXPECT_EQ(FolderFacts(dir / "dst"), targets);
    EXPECT_TRUE(hosts.services.History().Empty());
}

// A copy whose replaced item has gone meanwhile is all that is left at its place: undo keeps it.
TEST_F(UndoTest, CopyWhoseReplacedItemIsGoneStays)
{
    Write(dir / "a.txt", "new");
    Write(dir / "dst" / "a.txt", "old");
    hosts.duplicateReplies = {{kDuplicateOverwrite, false}};
    MemoryFileList list;
    RunBatch(hosts.services, PathRequest({dir / "a.txt"}, {dir / "dst" / "a.txt"}, true), list,
             BatchMode::Execute);
    const std::vector<std::string> kept = HiddenNamesIn(dir / "dst");
    ASSERT_EQ(kept.size(), 1u);
    fs::remove(dir / "dst" / kept[0]);

    EXPECT_TRUE(UndoBatchRun(hosts.services, 0, undoList));
    EXPECT_EQ(TreePicture(dir / "dst"), (std::map<std::string, std::string>{{"a.txt", "new"}}));
    ASSERT_EQ(hosts.summaries.size(), 1u);
    EXPECT_EQ(hosts.summaries[0].body, P(dir / "dst" / "a.txt") + "（文件或文件夹不存在）\r\n"_t)
        << "the copy that stays is named";
}

// An entry that leaves the history without being undone removes the items it kept aside; the
// other entries keep theirs.
TEST_F(UndoTest, DroppedEntriesRemoveTheirKeptItems)
{
    for (const char* name : {"1", "2", "3"}) {
        Write(dir / "src" / name, "new");
        Write(dir / "dst" / name, "old");
        hosts.duplicateReplies = {{kDuplicateOverwrite, false}};
        MemoryFileList list;
        RunBatch(hosts.services, PathRequest({dir / "src" / name}, {dir / "dst" / name}, true), list,
                 BatchMode::Execute);
    }
    ASSERT_EQ(hosts.services.History().Size(), 3u);
    ASSERT_EQ(HiddenNamesIn(dir / "dst").size(), 3u);

    hosts.services.History().Remove(2);  // the run that replaced "2"
    EXPECT_EQ(HiddenNamesIn(dir / "dst").size(), 2u);
    EXPECT_TRUE(UndoBatchRun(hosts.services, 0, undoList));
    EXPECT_TRUE(UndoBatchRun(hosts.services, 0, undoList));
    EXPECT_EQ(TreePicture(dir / "dst"),
              (std::map<std::string, std::string>{{"1", "old"}, {"2", "new"}, {"3", "old"}}));

    hosts.duplicateReplies = {{kDuplicateOverwrite, false}};
    MemoryFileList list;
    RunBatch(hosts.services, PathRequest({dir / "src" / "1"}, {dir / "dst" / "3"}, true), list,
             BatchMode::Execute);
    ASSERT_EQ(HiddenNamesIn(dir / "dst").size(), 1u);
    hosts.services.History().Clear();  // as at exit
    EXPECT_TRUE(HiddenNamesIn(dir / "dst").empty());
    EXPECT_EQ(Read(dir / "dst" / "3"), "new");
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
    request.settings = PathTransferSettings{
        .sourcePaths = P(dir / "src"), .targetPaths = P(dir / "dst" / "copy"), .copy = true};
    MemoryFileList list;
    RunBatch(hosts.services, request, list, BatchMode::Execute);
    ASSERT_EQ(Read(dir / "dst" / "copy" / "sub" / "g"), "G");
    Write(dir / "dst" / "copy" / "later.txt", "L");
    Write(dir / "dst" / "copy" / "sub" / "later", "M");
    const auto source = TreePicture(dir / "src");

    EXPECT_TRUE(UndoBatchRun(hosts.services, 0, undoList));
    EXPECT_EQ(TreePicture(dir / "dst"), (std::map<std::string, std::string>{{"copy", "<folder>"},
                                                                            {"copy/later.txt", "L"},
                                                                            {"copy/sub", "<folder>"},
                                                                            {"copy/sub/later", "M"}}));
    EXPECT_EQ(TreePicture(dir / "src"), source);
    EXPECT_TRUE(hosts.summaries.empty());
}

// A GBK-named file and folder (names from a Windows archive, not valid UTF-8) beside the items
// literally named like their texts: every step acts on the real bytes, never on the strangers.
TEST_F(UndoTest, NamesThatAreNotUtf8AreCopiedMovedRenamedAndRestoredByTheirBytes)
{
    const std::string gbkFile = "\xb3\xa3\xd3\xc3.txt";  // "常用.txt" in GBK
    const std::string gbkFolder = "\xce\xc4\xbc\xfe";    // "文件" in GBK
    const std::string strangerFile = Text::FromFsName(gbkFile).ToFsName();
    const std::string strangerFolder = Text::FromFsName(gbkFolder).ToFsName();
    Write(dir / "src" / gbkFile, "real file");
    Write(dir / "src" / gbkFolder / gbkFile, "real inner file");
    Write(dir / "src" / gbkFolder / "plain.txt", "plain");
    Write(dir / "src" / strangerFile, "stranger file");
    Write(dir / "src" / strangerFolder / strangerFile, "stranger inner file");
    const auto before = TreePicture(dir.path());
    auto rows = [&] {
        MemoryFileList list;
        list.AddFsRow(S(dir / "src"), gbkFile, false);
        list.AddFsRow(S(dir / "src"), gbkFolder, true);
        return list;
    };

    // A target folder copies under the unchanged names; 替换路径 without 保留原件 moves.
    BatchRequest copy;  // 常用 changing nothing
    copy.functionPanel.moveButtonChecked = true;
    copy.functionPanel.targetFolder = P(dir / "dst");
    BatchRequest move;
    move.settings =
        ReplaceRenameSettings{.findText = Text("/src/"), .replacement = Text("/dst/"), .replacePath = true};
    for (const BatchRequest& request : {copy, move}) {
        MemoryFileList list = rows();
        RunBatch(hosts.services, request, list, BatchMode::Execute);
        const std::string what = request.Column() == ColumnId::Replace ? "move" : "copy";
        EXPECT_EQ(Read(dir / "dst" / gbkFile), "real file") << what;
        EXPECT_EQ(Read(dir / "dst" / gbkFolder / gbkFile), "real inner file") << what;
        EXPECT_EQ(Read(dir / "dst" / gbkFolder / "plain.txt"), "plain") << what;
        EXPECT_FALSE(fs::exists(dir / "dst" / strangerFile)) << what;
        EXPECT_EQ(list.RowFsPath(0), S(dir / "dst" / gbkFile)) << what << ": the row follows the item";
        EXPECT_EQ(Read(dir / "src" / strangerFile), "stranger file") << what;
        EXPECT_TRUE(hosts.summaries.empty()) << what;
        EXPECT_TRUE(UndoBatchRun(hosts.services, 0, undoList));
        EXPECT_EQ(TreePicture(dir.path()), before) << what << " comes back";
    }

    // A rename by a rule keeps the folder's bytes; undo gives the old name's bytes back and lists it.
    MemoryFileList list;
    list.AddFsRow(S(dir / "src" / gbkFolder), gbkFile, false);
    RunBatch(hosts.services, NewMainNameRequest(Text("renamed")), list, BatchMode::Execute);
    EXPECT_EQ(Read(dir / "src" / gbkFolder / "renamed.txt"), "real inner file");
    EXPECT_EQ(Read(dir / "src" / strangerFolder / strangerFile), "stranger inner file");
    EXPECT_TRUE(UndoBatchRun(hosts.services, 0, undoList));
    EXPECT_EQ(TreePicture(dir.path()), before);
    ASSERT_EQ(undoList.RowCount(), 1);
    EXPECT_EQ(undoList.RowFsPath(0), S(dir / "src" / gbkFolder / gbkFile));
}

TEST_F(UndoTest, EmptyHistorySaysSo)
{
    UndoNewestRun(hosts.services, undoList);
    ASSERT_EQ(hosts.messages.size(), 1u);
    EXPECT_EQ(hosts.messages[0], "没有可撤销的记录！"_t);
}

TEST_F(UndoTest, TheUndoButtonNeverReachesPastARunThatRecordedNothing)
{
    BatchRequest textWithoutUndo;
    textWithoutUndo.settings = TextContentSettings{.mode = TextContentSettings::Mode::Replace,
                                                   .keepUndo = false,
                                                   .matchText = Text("x"),
                                                   .replaceTemplate = Text("y")};
    const BatchRequest failingRename = NewMainNameRequest(Text("t"));  // t.txt is taken by then
    struct Case {
        const char* label;
        const BatchRequest& request;
        const char* row;
    };
    const Case cases[] = {
        {"文本 without undo", textWithoutUndo, "b.txt"},
        {"a rename whose every row failed", failingRename, "b.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir folder;
        RecordingHosts runs;
        Write(folder / "a.txt", "A");
        Write(folder / "b.txt", "x");
        const auto run = [&](const BatchRequest& request, const char* name) {
            MemoryFileList list;
            AddRows(list, folder.path(), {name});
            RunBatch(runs.services, request, list, BatchMode::Execute);
        };
        run(NewMainNameRequest(Text("t")), "a.txt");  // an earlier, unrelated run
        ASSERT_TRUE(fs::exists(folder / "t.txt"));
        run(c.request, c.row);
        ASSERT_EQ(runs.services.History().Size(), 1u);
        const auto afterRuns = TreePicture(folder.path());

        MemoryFileList undone;
        UndoNewestRun(runs.services, undone);
        EXPECT_EQ(TreePicture(folder.path()), afterRuns) << "the earlier run is untouched";
        ASSERT_FALSE(runs.messages.empty());
        EXPECT_EQ(runs.messages.back(), NewestRunNotUndoableMessage());
        EXPECT_EQ(runs.services.History().Size(), 1u);

        // The next run that records its changes is the newest again.
        run(NewExtensionRequest(Text("md")), "t.txt");
        UndoNewestRun(runs.services, undone);
        EXPECT_TRUE(fs::exists(folder / "t.txt"));
        UndoNewestRun(runs.services, undone);
        EXPECT_TRUE(fs::exists(folder / "a.txt")) << "and then the one before it";
        EXPECT_TRUE(runs.services.History().Empty());
    }
}
