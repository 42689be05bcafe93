// A batch run of the column 曲目x over list rows: what each row shows, the failures, and undo.
#include "batch/columns/TagEditColumn.h"
#include "batch/run/RunBatch.h"
#include "batch/undo/UndoEngine.h"
#include "batch/undo/UndoHistory.h"
#include "support/BatchTestKit.h"
#include "support/TempDir.h"
#include "tags/TagEngine.h"

#include <gtest/gtest.h>

using namespace batchtest;

namespace {

// An MP3 file with an ID3v1 tag alone: the run's ID3v2 tag is a version the file lacked.
std::string Mp3WithId3v1(const std::string& title)
{
    std::string frames;
    for (int i = 0; i < 3; ++i)
        frames += std::string("\xFF\xFB\x90\x64", 4) + std::string(413, '\0');
    std::string block(128, '\0');
    block.replace(0, 3, "TAG");
    block.replace(3, title.size(), title);
    block[127] = '\xFF';
    return frames + block;
}

class TagEditRunTest : public testing::Test {
protected:
    TagEditRunTest()
    {
        TagEngineObject().LoadGenreNames(1);
        Write(dir / "one.mp3", Mp3WithId3v1("one"));
        Write(dir / "two.mp3", Mp3WithId3v1("two"));
        Write(dir / "notes.txt", "not music");
        AddRows(list, dir.path(), {"one.mp3", "notes.txt", "two.mp3"});
        list.AddRow(Text("ftp://host/music"), Text("far.mp3"));
        settings.artist = Text("someone");
        request.settings = settings;
    }

    std::vector<Text> PreviewCells() const
    {
        std::vector<Text> cells;
        for (int row = 0; row < list.RowCount(); ++row)
            cells.push_back(list.CellText(row, kColumnPreview));
        return cells;
    }

    TempDir dir;
    RecordingHosts hosts;
    MemoryFileList list;
    TagEditSettings settings;
    BatchRequest request;
};

TEST_F(TagEditRunTest, PreviewExecuteAndUndoOfEveryRow)
{
    const std::string one = Read(dir / "one.mp3");
    const std::string two = Read(dir / "two.mp3");

    RunBatch(hosts.services, request, list, true, false);
    const Text shown = "<歌手：someone>"_t;
    EXPECT_EQ(PreviewCells(), (std::vector<Text>{shown, shown, shown, "不支持FTP"_t}));
    EXPECT_EQ(Read(dir / "one.mp3"), one);

    RunBatch(hosts.services, request, list, false, false);
    EXPECT_EQ(PreviewCells(), (std::vector<Text>{"√"_t, "×"_t, "√"_t, Text()}));
    ASSERT_EQ(hosts.summaries.size(), 1u);
    EXPECT_NE(hosts.summaries[0].body.find(P(dir / "notes.txt") + "（"_t), Text::npos)
        << "the reason is given";
    TagRecord r1, r2, r3;
    ReadTagsByExtension(S(dir / "two.mp3"), {1, 1, 0}, Text("mp3"), r1, r2, r3);
    EXPECT_EQ(r1.artist, Text("someone"));
    EXPECT_EQ(r2.artist, Text("someone"));
    EXPECT_EQ(r2.title, Text()) << "the new ID3v2 tag holds the ticked fields alone";

    ASSERT_EQ(hosts.services.History().Size(), 1u);
    EXPECT_EQ(hosts.services.History().Entry(1).EntriesOf<TagUndoEntry>().size(), 2u);
    ASSERT_TRUE(UndoBatchRun(hosts.services, 1, list));
    EXPECT_EQ(Read(dir / "one.mp3"), one);
    EXPECT_EQ(Read(dir / "two.mp3"), two);
    EXPECT_TRUE(hosts.services.History().Empty());
}

TEST_F(TagEditRunTest, AFileChangedAfterTheRunStaysAndItsUndoIsKept)
{
    RunBatch(hosts.services, request, list, false, false);
    const std::string changed = Read(dir / "one.mp3") + "more";
    Write(dir / "one.mp3", changed);
    UndoBatchRun(hosts.services, 1, list);
    EXPECT_EQ(Read(dir / "one.mp3"), changed);
    EXPECT_EQ(Read(dir / "two.mp3"), Mp3WithId3v1("two"));
    ASSERT_EQ(hosts.services.History().Size(), 1u);
    EXPECT_EQ(hosts.services.History().Entry(1).EntriesOf<TagUndoEntry>().size(), 1u);
}

TEST_F(TagEditRunTest, IntoATargetFolderTheCopiesAreWrittenAndUndoRemovesThem)
{
    const std::filesystem::path target = dir / "copies";
    request.functionPanel.targetFolder = P(target);
    request.functionPanel.moveButtonChecked = true;
    RunBatch(hosts.services, request, list, false, false);
    EXPECT_EQ(Read(dir / "one.mp3"), Mp3WithId3v1("one")) << "the originals stay as they were";
    TagRecord r1, r2, r3;
    ReadTagsByExtension(S(target / "one.mp3"), {1, 0, 0}, Text("mp3"), r1, r2, r3);
    EXPECT_EQ(r1.artist, Text("someone"));
    ASSERT_EQ(hosts.services.History().Size(), 1u);
    EXPECT_TRUE(hosts.services.History().Entry(1).EntriesOf<TagUndoEntry>().empty());
    ASSERT_TRUE(UndoBatchRun(hosts.services, 1, list));
    EXPECT_FALSE(std::filesystem::exists(target / "one.mp3"));
}

}  // namespace
