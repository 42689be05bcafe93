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
#include <cstdlib>
#include <filesystem>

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

// The facts of an item but its inode: undo writes the old bytes as a new file in its place.
std::string FactsButInode(const std::filesystem::path& path)
{
    const std::string facts = ItemFacts(path);
    return facts.substr(facts.find(" mode "));
}

// Every file under `folder` (hidden ones and the state folder's too) whose bytes hold `text`.
std::vector<std::string> FilesHolding(const std::filesystem::path& folder, const std::string& text)
{
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && Read(entry.path()).find(text) != std::string::npos)
            found.push_back(entry.path().filename().string());
    return found;
}

// 加密 keeps no plain copy anywhere (beside the file, for a file with several hard links too, or
// in the state folder): undo decrypts with the run's key and gives back the exact bytes, mode and
// times, while a file changed since the run is left, named, and its undo kept.
TEST(CipherColumn, EncryptionKeepsNoPlainCopyAndUndoGivesTheOldFileBack)
{
    TempDir root;
    RecordingHosts hosts;
    Write(root / "a.bin", "first plain");
    Write(root / "b.bin", "second plain");
    Write(root / "c.bin", "third plain");
    std::filesystem::create_hard_link(root / "c.bin", root / "c-link.bin");
    for (const char* name : {"a.bin", "b.bin", "c.bin"})
        AgeFile(root / name, 0640);
    const std::string factsA = FactsButInode(root / "a.bin");
    const std::string factsC = ItemFacts(root / "c.bin");
    MemoryFileList list;
    AddRows(list, root.path(), {"a.bin", "b.bin", "c.bin"});
    RunBatch(hosts.services, CipherRequest(true, Text("k")), list, BatchMode::Execute);
    ASSERT_EQ(Read(root / "a.bin"), DesEncrypt("first plain", Text("k")));
    ASSERT_EQ(Read(root / "c-link.bin"), DesEncrypt("third plain", Text("k")));
    ASSERT_EQ(hosts.services.History().Size(), 1u);
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    for (const char* plain : {"first plain", "second plain", "third plain"}) {
        EXPECT_TRUE(FilesHolding(root.path(), plain).empty()) << plain;
        EXPECT_TRUE(FilesHolding(home, plain).empty()) << plain << " in the test's home";
    }

    Write(root / "b.bin", "the user's own new text");
    ASSERT_TRUE(UndoBatchRun(hosts.services, 1, list));
    EXPECT_EQ(FactsButInode(root / "a.bin"), factsA);
    EXPECT_EQ(ItemFacts(root / "c.bin"), factsC) << "every name of the file sees the old bytes again";
    EXPECT_EQ(Read(root / "c-link.bin"), "third plain");
    EXPECT_EQ(Read(root / "b.bin"), "the user's own new text");
    ASSERT_EQ(hosts.summaries.size(), 1u);
    EXPECT_NE(hosts.summaries[0].body.find(P(root / "b.bin")), Text::npos);
    EXPECT_NE(hosts.summaries[0].body.find("文件已被改动"_t), Text::npos) << hosts.summaries[0].body.ToUtf8();
    ASSERT_EQ(hosts.services.History().Size(), 1u) << "the entry that could not be undone stays";
}

// 解密 is undone the same way: the run's key encrypts the plain text again, to the very bytes the
// file held; a file whose bytes no longer decrypt to what the run left is not touched.
TEST(CipherColumn, DecryptionIsUndoneByEncryptingAgain)
{
    TempDir root;
    RecordingHosts hosts;
    for (const CipherAlgorithm algorithm : {CipherAlgorithm::Des, CipherAlgorithm::Rc4}) {
        const std::string sealed = *CipherBytes("plain words", Text("key"), algorithm, true);
        Write(root / "s.bin", sealed);
        MemoryFileList list;
        AddRows(list, root.path(), {"s.bin"});
        RunBatch(hosts.services, CipherRequest(false, Text("key"), algorithm), list, BatchMode::Execute);
        ASSERT_EQ(Read(root / "s.bin"), "plain words");
        ASSERT_TRUE(UndoBatchRun(hosts.services, 1, list));
        EXPECT_EQ(Read(root / "s.bin"), sealed);
    }
}
