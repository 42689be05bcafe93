#include "batch/undo/UndoRecord.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

void ExpectSame(const RenameUndoEntry& read, const RenameUndoEntry& added, std::size_t i)
{
    EXPECT_EQ(read.folder, added.folder) << i;
    EXPECT_EQ(read.oldName, added.oldName) << i;
    EXPECT_EQ(read.newName, added.newName) << i;
    EXPECT_EQ(read.remoteSize, added.remoteSize) << i;
    EXPECT_EQ(read.isFolder, added.isFolder) << i;
    EXPECT_EQ(read.isFtp, added.isFtp) << i;
}

}  // namespace

// The renames are kept packed, their names in blocks: every one must come back as it was added,
// across block ends, with a name longer than a block, with folders that change, and with FTP sizes
// that begin after local renames (and a size-less FTP rename after them).
TEST(RenameUndoList, EveryRenameComesBackAsItWasAdded)
{
    const auto home = std::make_shared<const std::string>("/home/u");
    const auto other = std::make_shared<const std::string>("/home/u/另一个");
    const auto site = std::make_shared<const std::string>("ftp://site/dir");
    std::vector<RenameUndoEntry> added;
    for (int i = 0; i < 3000; ++i)  // about 90 KB of names: more than one block
        added.push_back(RenameUndoEntry::Local(i % 700 < 350 ? home : other,
                                               "file " + std::to_string(i) + ".txt",
                                               "doc_" + std::to_string(i) + ".txt", i % 5 == 0));
    added.push_back(RenameUndoEntry::Local(home, std::string(70'000, 'a'), "short", false));
    added.push_back(RenameUndoEntry::Local(home, "", std::string(200, 'b'), true));
    added.push_back(RenameUndoEntry::Ftp(site, "a.mp3"_t, "b.mp3"_t, false, 12345));
    added.push_back(RenameUndoEntry::Ftp(site, "子目录"_t, "新目录"_t, true, std::nullopt));
    added.push_back(RenameUndoEntry::Local(other, std::string("\xff\xfe name", 7), "x", false));

    UndoRecord record;
    record.Reserve<RenameUndoEntry>(added.size());
    for (const RenameUndoEntry& entry : added)
        record.Add(entry);

    const RenameUndoList& list = record.EntriesOf<RenameUndoEntry>();
    ASSERT_EQ(list.size(), added.size());
    EXPECT_EQ(record.EntryCount(), added.size());
    for (std::size_t i = 0; i < added.size(); ++i)
        ExpectSame(list[i], added[i], i);
    EXPECT_EQ(list[3002].NewNameText(), "b.mp3"_t);
    EXPECT_EQ(list[0].FsOldPath(), "/home/u/file 0.txt");

    UndoRecord moved = std::move(record);  // the history takes records by moving them
    ExpectSame(moved.EntriesOf<RenameUndoEntry>()[3001], added[3001], 3001);
}
