// The column 密钥 on real files: DES and RC4 round trips, a wrong key that leaves the file as it
// was, and an empty key that is refused before anything changes.
#include "batch/columns/CipherColumn.h"
#include "batch/run/RunBatch.h"
#include "batch/undo/UndoEngine.h"
#include "batch/undo/UndoHistory.h"
#include "support/BatchTestKit.h"
#include "support/ItemFacts.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace batchtest;

namespace {

BatchRequest CipherRequest(bool encrypt, const Text& key, CipherAlgorithm algorithm = CipherAlgorithm::Des)
{
    BatchRequest request;
    request.settings = CipherColumnSettings{.encrypt = encrypt, .algorithm = algorithm, .key = key};
    return request;
}

}  // namespace

TEST(CipherColumn, DesEncryptsDecryptsAndAWrongKeyLeavesTheFile)
{
    TempDir root;
    RecordingHosts hosts;
    const std::string plain = "0123456789abcdef";
    Write(root / "f.bin", plain);
    MemoryFileList list;
    AddRows(list, root.path(), {"f.bin"});

    RunBatch(hosts.services, CipherRequest(true, Text("abc")), list, BatchMode::Execute);
    const std::string encrypted = Read(root / "f.bin");
    ASSERT_EQ(encrypted.size(), 24u);
    EXPECT_EQ(encrypted, DesEncrypt(plain, Text("abc")));
    EXPECT_EQ(list.CellText(0, kColumnPreview).ToUtf8(), "√");

    RunBatch(hosts.services, CipherRequest(false, Text("abd")), list, BatchMode::Execute);
    EXPECT_EQ(Read(root / "f.bin"), encrypted);
    EXPECT_EQ(list.CellText(0, kColumnPreview), "×（"_t + WrongKeyReason() + "）"_t);
    ASSERT_EQ(hosts.summaries.size(), 1u);
    EXPECT_EQ(hosts.summaries[0].body, P(root / "f.bin") + "（"_t + WrongKeyReason() + "）\r\n"_t);

    RunBatch(hosts.services, CipherRequest(false, Text("abc")), list, BatchMode::Execute);
    EXPECT_EQ(Read(root / "f.bin"), plain);
    EXPECT_EQ(list.CellText(0, kColumnPreview).ToUtf8(), "√");
}

TEST(CipherColumn, Rc4TwiceGivesTheFileBack)
{
    TempDir root;
    RecordingHosts hosts;
    Write(root / "f.bin", "some bytes");
    MemoryFileList list;
    AddRows(list, root.path(), {"f.bin"});
    RunBatch(hosts.services, CipherRequest(true, Text("k"), CipherAlgorithm::Rc4), list, BatchMode::Execute);
    EXPECT_EQ(Read(root / "f.bin"), Rc4Transform("some bytes", Text("k")));
    RunBatch(hosts.services, CipherRequest(true, Text("k"), CipherAlgorithm::Rc4), list, BatchMode::Execute);
    EXPECT_EQ(Read(root / "f.bin"), "some bytes");
}

TEST(CipherColumn, AnEmptyKeyIsRefusedBeforeAnyRow)
{
    TempDir root;
    RecordingHosts hosts;
    Write(root / "f.bin", "plain");
    MemoryFileList list;
    AddRows(list, root.path(), {"f.bin"});
    RunBatch(hosts.services, CipherRequest(true, Text()), list, BatchMode::Execute);
    EXPECT_EQ(Read(root / "f.bin"), "plain");
    ASSERT_EQ(hosts.messages.size(), 1u);
    EXPECT_EQ(hosts.messages[0], EmptyKeyMessage());
    EXPECT_EQ(list.CellText(0, kColumnPreview), Text());
}

// Every padding byte is checked: a block whose last byte announces two padding bytes while the one
// before it is not a padding byte is a wrong key, however the last byte came out. The file stays,
// and the row says why.
TEST(CipherColumn, AWrongKeyIsFoundByAnyPaddingByteAndNamedInTheRow)
{
    TempDir root;
    RecordingHosts hosts;
    // ECB blocks stand alone: the first block of this encryption decrypts to exactly these bytes.
    const std::string lastByteLooksRight =
        DesEncrypt(std::string("abcdef\x01\x02", 8), Text("k")).substr(0, 8);
    const std::string allPaddingWrong = DesEncrypt(std::string("abcdefg\x07", 8), Text("k")).substr(0, 8);
    Write(root / "a.bin", lastByteLooksRight);
    Write(root / "b.bin", allPaddingWrong);
    MemoryFileList list;
    AddRows(list, root.path(), {"a.bin", "b.bin"});
    RunBatch(hosts.services, CipherRequest(false, Text("k")), list, BatchMode::Execute);
    EXPECT_EQ(Read(root / "a.bin"), lastByteLooksRight);
    EXPECT_EQ(Read(root / "b.bin"), allPaddingWrong);
    for (int row : {0, 1})
        EXPECT_EQ(list.CellText(row, kColumnPreview), "×（"_t + WrongKeyReason() + "）"_t) << row;
}

// The old file waits beside the encrypted one: undo gives it back as it was (bytes, inode, mode,
// times), while a file changed since the run is left, named, and its undo kept.
TEST(CipherColumn, UndoGivesBackTheOldFileOnlyWhileTheRunsFileIsUnchanged)
{
    TempDir root;
    RecordingHosts hosts;
    Write(root / "a.bin", "first plain");
    Write(root / "b.bin", "second plain");
    AgeFile(root / "a.bin", 0640);
    AgeFile(root / "b.bin", 0640);
    const std::string factsA = ItemFacts(root / "a.bin");
    MemoryFileList list;
    AddRows(list, root.path(), {"a.bin", "b.bin"});
    RunBatch(hosts.services, CipherRequest(true, Text("k")), list, BatchMode::Execute);
    ASSERT_EQ(Read(root / "a.bin"), DesEncrypt("first plain", Text("k")));
    ASSERT_EQ(hosts.services.History().Size(), 1u);

    Write(root / "b.bin", "the user's own new text");
    ASSERT_TRUE(UndoBatchRun(hosts.services, 1, list));
    EXPECT_EQ(ItemFacts(root / "a.bin"), factsA);
    EXPECT_EQ(Read(root / "b.bin"), "the user's own new text");
    ASSERT_EQ(hosts.summaries.size(), 1u);
    EXPECT_NE(hosts.summaries[0].body.find(P(root / "b.bin")), Text::npos);
    EXPECT_NE(hosts.summaries[0].body.find("文件已被改动"_t), Text::npos) << hosts.summaries[0].body.ToUtf8();
    ASSERT_EQ(hosts.services.History().Size(), 1u) << "the entry that could not be undone stays";

    hosts.services.History().Clear();
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(root.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.bin", "b.bin"})) << "dropping the undo drops the kept file";
}
