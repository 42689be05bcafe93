#include "batch/fileops/DuplicatePrompt.h"
#include "batch/fileops/MoveOrCopy.h"
#include "platform/FileOps.h"
#include "support/BatchTestKit.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>

using namespace batchtest;
namespace fs = std::filesystem;

TEST(FileOps, RenameNeverReplacesAndMoveAcrossKeepsBytes)
{
    TempDir dir;
    Write(dir / "a", "A");
    Write(dir / "b", "B");
    EXPECT_EQ(platform::RenameNoReplace((dir / "a").string(), (dir / "b").string()), EEXIST);
    EXPECT_EQ(Read(dir / "a"), "A");
    EXPECT_EQ(Read(dir / "b"), "B");
    EXPECT_EQ(platform::CopyFileItem((dir / "a").string(), (dir / "b").string(), false), EEXIST);
    EXPECT_EQ(Read(dir / "b"), "B");
    EXPECT_EQ(platform::CopyFileItem((dir / "a").string(), (dir / "b").string(), true), 0);
    EXPECT_EQ(Read(dir / "b"), "A");
    fs::create_directory(dir / "d");
    EXPECT_NE(platform::MoveFileItem((dir / "a").string(), (dir / "d").string(), true), 0);
    EXPECT_TRUE(fs::is_directory(dir / "d"));
}

TEST(CreateMissingFolders, CreatesUpperFirstAndRecordsOnlyWhatItMade)
{
    TempDir dir;
    fs::create_directory(dir / "had");
    std::vector<std::string> created;
    ASSERT_TRUE(CreateMissingFolders(S(dir / "had" / "x" / "y" / "file.txt"), &created));
    ASSERT_EQ(created.size(), 2u);
    EXPECT_EQ(created[0], S(dir / "had" / "x"));
    EXPECT_EQ(created[1], S(dir / "had" / "x" / "y"));
    EXPECT_FALSE(fs::exists(dir / "had" / "x" / "y" / "file.txt"));
    Write(dir / "plain", "f");
    EXPECT_FALSE(CreateMissingFolders(S(dir / "plain" / "sub" / "f"), &created));
}

TEST(DuplicatePrompt, NumberedPathSkipsTakenNumbers)
{
    TempDir dir;
    Write(dir / "a.txt", "");
    Write(dir / "a_1.txt", "");
    EXPECT_EQ(UniqueNumberedPath(S(dir / "a.txt")), S(dir / "a_2.txt"));
    EXPECT_EQ(UniqueNumberedPath(S(dir / "noext")), S(dir / "noext_1"));
    Write(dir / "x.tar.gz", "");
    EXPECT_EQ(UniqueNumberedPath(S(dir / "x.tar.gz")), S(dir / "x.tar_1.gz"));
}

TEST(DuplicatePrompt, DetailsNameBothFilesAndThePath)
{
    TempDir dir;
    Write(dir / "old", "12345");
    Write(dir / "new", "1");
    const std::string text = DuplicateDetailsText(S(dir / "new"), S(dir / "old")).ToUtf8();
    EXPECT_EQ(text.rfind("已有文件 时间 ", 0), 0u) << text;
    EXPECT_NE(text.find("大小：5"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\n\r\n新文件 时间 "), std::string::npos);
    EXPECT_NE(text.find("\r\n\r\n路径：" + (dir / "old").string()), std::string::npos);
}

// A file copied onto an existing one, by the prompt's answer.
struct ClashCase {
    int answer;
    TransferStatus status;
    std::string targetAfter;  // bytes of the existing target afterwards
    const char* extraFile;    // where the copy went instead, if anywhere
};

class CopyOntoExisting : public testing::TestWithParam<ClashCase> {};

TEST_P(CopyOntoExisting, FollowsTheAnswer)
{
    const ClashCase c = GetParam();
    TempDir dir;
    RecordingHosts hosts;
    DuplicatePrompt& prompt = hosts.services.Duplicates();
    Write(dir / "src" / "f.txt", "new");
    Write(dir / "dst" / "f.txt", "old");
    hosts.duplicateReplies.push_back({c.answer, false});
    const TransferOutcome out = MoveOrCopyItem(S(dir / "src" / "f.txt"), S(dir / "dst" / "f.txt"), false,
                                               std::nullopt, nullptr, &prompt);
    EXPECT_EQ(out.status, c.status);
    EXPECT_EQ(hosts.asked.size(), 1u);
    EXPECT_EQ(Read(dir / "dst" / "f.txt"), c.targetAfter);
    EXPECT_EQ(Read(dir / "src" / "f.txt"), "new");
    if (c.extraFile) {
        EXPECT_EQ(Read(dir / "dst" / c.extraFile), "new");
        ASSERT_EQ(out.changes.size(), 1u);
        EXPECT_EQ(out.changes[0].newPath, S(dir / "dst" / c.extraFile));
    }
    if (c.status == TransferStatus::Skipped || c.status == TransferStatus::Stopped) {
        EXPECT_TRUE(out.changes.empty()) << "nothing happened, so nothing may be undone";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, CopyOntoExisting,
    testing::Values(ClashCase{kDuplicateOverwrite, TransferStatus::Done, "new", nullptr},
                    ClashCase{kDuplicateSkip, TransferStatus::Skipped, "old", nullptr},
                    ClashCase{kDuplicateAutoRename, TransferStatus::Done, "old", "f_1.txt"},
                    ClashCase{kDuplicateStopAll, TransferStatus::Stopped, "old", nullptr}));

TEST(CopyOntoExistingTest, WithoutAHostNothingIsReplaced)
{
    TempDir dir;
    DuplicatePrompt prompt;  // no host
    Write(dir / "a", "new");
    Write(dir / "b", "old");
    EXPECT_EQ(MoveOrCopyItem(S(dir / "a"), S(dir / "b"), true, false, nullptr, &prompt).status,
              TransferStatus::Skipped);
    EXPECT_EQ(Read(dir / "a"), "new");
    EXPECT_EQ(Read(dir / "b"), "old");
}

TEST(CopyOntoExistingTest, DontAskKeepsTheAnswerForLaterConflicts)
{
    TempDir dir;
    RecordingHosts hosts;
    DuplicatePrompt& prompt = hosts.services.Duplicates();
    for (const char* name : {"1", "2", "3"}) {
        Write(dir / "s" / name, "new");
        Write(dir / "d" / name, "old");
    }
    hosts.duplicateReplies.push_back({kDuplicateSkip, true});
    const TransferOutcome out =
        MoveOrCopyItem(S(dir / "s"), S(dir / "d"), false, std::nullopt, nullptr, &prompt);
    EXPECT_TRUE(out.ok());
    EXPECT_EQ(hosts.asked.size(), 1u);
    for (const char* name : {"1", "2", "3"})
        EXPECT_EQ(Read(dir / "d" / name), "old");
    EXPECT_TRUE(out.changes.empty());
}

TEST(MoveOrCopyItemTest, SameItemIsNothingToDo)
{
    TempDir dir;
    DuplicatePrompt prompt;
    Write(dir / "f", "x");
    for (const std::string& other : {S(dir / "f"), S(dir.path()) + "/./f"}) {
        const TransferOutcome out = MoveOrCopyItem(S(dir / "f"), other, false, false, nullptr, &prompt);
        EXPECT_EQ(out.status, TransferStatus::NothingToDo);
        EXPECT_TRUE(out.changes.empty());
    }
    EXPECT_EQ(Read(dir / "f"), "x");
}

TEST(MoveOrCopyItemTest, FolderIntoItselfIsRefused)
{
    TempDir dir;
    DuplicatePrompt prompt;
    Write(dir / "tree" / "f", "x");
    const auto before = TreePicture(dir.path());
    for (const bool move : {false, true}) {
        EXPECT_EQ(MoveOrCopyItem(S(dir / "tree"), S(dir / "tree" / "sub" / "copy"), move, std::nullopt,
                                 nullptr, &prompt)
                      .status,
                  TransferStatus::IntoItself);
        EXPECT_EQ(
            MoveOrCopyItem(S(dir / "tree"), S(dir / "tree" / "inner"), move, std::nullopt, nullptr, &prompt)
                .status,
            TransferStatus::IntoItself);
    }
    EXPECT_EQ(TreePicture(dir.path()), before);
}

TEST(MoveOrCopyItemTest, MovingATreeTakesHiddenFilesAndRemovesTheSource)
{
    TempDir dir;
    DuplicatePrompt prompt;
    Write(dir / "t" / ".hidden", "h");
    Write(dir / "t" / "sub" / "deep", "d");
    Write(dir / "t" / "top", "t");
    std::vector<std::string> created;
    const TransferOutcome out =
        MoveOrCopyItem(S(dir / "t"), S(dir / "new" / "t2"), true, std::nullopt, &created, &prompt);
    ASSERT_EQ(out.status, TransferStatus::Done);
    EXPECT_FALSE(fs::exists(dir / "t"));
    EXPECT_EQ(Read(dir / "new" / "t2" / ".hidden"), "h");
    EXPECT_EQ(Read(dir / "new" / "t2" / "sub" / "deep"), "d");
    ASSERT_EQ(created, std::vector<std::string>{S(dir / "new")});
    ASSERT_EQ(out.changes.size(), 1u);  // the folder was created by the move: one change
}

TEST(MoveOrCopyItemTest, CopyIntoAnExistingFolderRecordsEachNewFile)
{
    TempDir dir;
    DuplicatePrompt prompt;
    Write(dir / "s" / "a", "1");
    Write(dir / "s" / "sub" / "b", "2");
    Write(dir / "d" / "mine", "keep");
    const TransferOutcome out =
        MoveOrCopyItem(S(dir / "s"), S(dir / "d"), false, std::nullopt, nullptr, &prompt);
    ASSERT_EQ(out.status, TransferStatus::Done);
    ASSERT_EQ(out.changes.size(), 2u);
    EXPECT_EQ(out.changes[0].newPath, S(dir / "d" / "a"));
    EXPECT_EQ(out.changes[1].newPath, S(dir / "d" / "sub"));
    EXPECT_EQ(Read(dir / "d" / "mine"), "keep");
}
