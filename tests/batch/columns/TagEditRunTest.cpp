// A batch run of the column 曲目x over list rows: what each row shows, the failures, and undo.
#include "batch/columns/TagEditColumn.h"
#include "batch/run/RunBatch.h"
#include "batch/undo/UndoEngine.h"
#include "batch/undo/UndoHistory.h"
#include "core/config/ConfigStore.h"
#include "naming/store/PlaceholderPersistence.h"
#include "support/BatchTestKit.h"
#include "support/Concatenated.h"
#include "support/ItemFacts.h"
#include "support/Mp3Files.h"
#include "support/TempDir.h"
#include "tags/TagEngine.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace batchtest;

namespace {

class TagEditRunTest : public testing::Test {
protected:
    TagEditRunTest()
    {
        hosts.services.Tags().LoadGenreNames(1);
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

    RunBatch(hosts.services, request, list, BatchMode::Preview);
    const Text shown = "<歌手：someone>"_t;
    EXPECT_EQ(PreviewCells(), (std::vector<Text>{shown, shown, shown, "不支持FTP"_t}));
    EXPECT_EQ(Read(dir / "one.mp3"), one);

    RunBatch(hosts.services, request, list, BatchMode::Execute);
    EXPECT_EQ(PreviewCells(), (std::vector<Text>{"√"_t, "×"_t, "√"_t, Text()}));
    ASSERT_EQ(hosts.summaries.size(), 1u);
    EXPECT_NE(hosts.summaries[0].body.find(P(dir / "notes.txt") + "（"_t), Text::npos)
        << "the reason is given";
    TagRecord r1, r2, r3;
    ReadTagsByExtension(hosts.services.Tags(), S(dir / "two.mp3"), {1, 1, 0}, Text("mp3"), r1, r2, r3);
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
    RunBatch(hosts.services, request, list, BatchMode::Execute);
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
    RunBatch(hosts.services, request, list, BatchMode::Execute);
    EXPECT_EQ(Read(dir / "one.mp3"), Mp3WithId3v1("one")) << "the originals stay as they were";
    TagRecord r1, r2, r3;
    ReadTagsByExtension(hosts.services.Tags(), S(target / "one.mp3"), {1, 0, 0}, Text("mp3"), r1, r2, r3);
    EXPECT_EQ(r1.artist, Text("someone"));
    ASSERT_EQ(hosts.services.History().Size(), 1u);
    EXPECT_TRUE(hosts.services.History().Entry(1).EntriesOf<TagUndoEntry>().empty());
    ASSERT_TRUE(UndoBatchRun(hosts.services, 1, list));
    EXPECT_FALSE(std::filesystem::exists(target / "one.mp3"));
}

// The default placeholder definitions, so that "[主名]" gives each row its own title.
void LoadDefaultPlaceholders(BatchServices& services)
{
    ConfigStore empty;
    empty.Open(Text("unused.ini"), 1);
    PersistPlaceholderStore(services.Engine().Store(), empty, 0);
}

// Many rows, so that workers write several files at once.
class ManyFilesRunTest : public testing::Test {
protected:
    ManyFilesRunTest()
    {
        hosts.services.Tags().LoadGenreNames(1);
        LoadDefaultPlaceholders(hosts.services);
        settings.title = "[主名]"_t;
        settings.versionFlags = {1, 1, 1};
        request.functionPanel.placeholdersChecked = true;
    }

    std::vector<std::string> MakeFiles(int count)
    {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) {
            names.push_back(Concatenated("f", std::to_string(100 + i), ".mp3"));
            Write(dir / names.back(), Mp3WithId3v1("old"));
        }
        return names;
    }

    void Execute()
    {
        request.settings = settings;
        RunBatch(hosts.services, request, list, BatchMode::Execute);
    }

    // Title of each tag version the run writes.
    std::array<Text, 3> Titles(const std::string& name)
    {
        TagRecord r1, r2, r3;
        ReadTagsByExtension(hosts.services.Tags(), S(dir / name), {1, 1, 1}, Text("mp3"), r1, r2, r3);
        return {r1.title, r2.title, r3.title};
    }

    TempDir dir;
    RecordingHosts hosts;
    MemoryFileList list;
    TagEditSettings settings;
    BatchRequest request;
};

TEST_F(ManyFilesRunTest, RowsNamingOneFileEndAsIfDoneOneAfterTheOther)
{
    // Links to one file among other files: the file's last row decides each of its three tags,
    // and undo, newest first, gives every byte back.
    std::vector<std::string> names = MakeFiles(24);
    const std::string original = Mp3WithId3v1("old");
    std::vector<std::string> rows;
    for (int i = 0; i < 8; ++i) {
        const std::string link = "link" + std::to_string(i) + ".mp3";
        ASSERT_EQ(::symlink("shared.mp3", S(dir / link).c_str()), 0);
        rows.push_back(link);
        rows.push_back(names[static_cast<std::size_t>(i)]);
    }
    Write(dir / "shared.mp3", original);
    ASSERT_EQ(::link(S(dir / "shared.mp3").c_str(), S(dir / "hard.mp3").c_str()), 0);
    rows.insert(rows.begin() + 5, "shared.mp3");
    rows.push_back("hard.mp3");
    rows.insert(rows.end(), names.begin() + 8, names.end());
    rows.push_back("shared.mp3");
    AddRows(list, dir.path(), rows);

    Execute();
    for (int row = 0; row < list.RowCount(); ++row)
        EXPECT_EQ(list.CellText(row, kColumnPreview), "√"_t) << row;
    const Text last("shared");
    EXPECT_EQ(Titles("shared.mp3"), (std::array<Text, 3>{last, last, last}));
    EXPECT_EQ(Titles("hard.mp3"), (std::array<Text, 3>{last, last, last}))
        << "a hard link is one file with the others: rewritten in place, the last row decides";
    for (const std::string& name : names)
        EXPECT_EQ(Titles(name)[1], Text::FromUtf8(name.substr(0, name.size() - 4)));

    ASSERT_EQ(hosts.services.History().Size(), 1u);
    EXPECT_EQ(hosts.services.History().Entry(1).EntriesOf<TagUndoEntry>().size(), rows.size());
    ASSERT_TRUE(UndoBatchRun(hosts.services, 1, list));
    for (const std::string& name : names)
        EXPECT_EQ(Read(dir / name), original) << name;
    EXPECT_EQ(Read(dir / "shared.mp3"), original);
    EXPECT_EQ(Read(dir / "hard.mp3"), original);
    EXPECT_TRUE(hosts.services.History().Empty());
}

TEST_F(ManyFilesRunTest, AStopKeepsTheUndoOfEveryFileWrittenAndMarksOnlyThose)
{
    const std::vector<std::string> names = MakeFiles(60);
    AddRows(list, dir.path(), names);
    StoppingHosts stopping;
    LoadDefaultPlaceholders(stopping.services);
    stopping.stopAt = 10;
    request.settings = settings;
    RunBatch(stopping.services, request, list, BatchMode::Execute);

    const std::string original = Mp3WithId3v1("old");
    int written = 0;
    for (int row = 0; row < list.RowCount(); ++row) {
        const bool changed = Read(dir / names[static_cast<std::size_t>(row)]) != original;
        written += changed;
        EXPECT_EQ(list.CellText(row, kColumnPreview), changed ? "√"_t : Text()) << row;
    }
    EXPECT_GE(written, 10);
    EXPECT_LT(written, 60) << "the run ended early";
    ASSERT_EQ(stopping.services.History().Size(), 1u);
    EXPECT_EQ(stopping.services.History().Entry(1).EntriesOf<TagUndoEntry>().size(),
              static_cast<std::size_t>(written));
    stopping.stopAt = -1;
    ASSERT_TRUE(UndoBatchRun(stopping.services, 1, list));
    EXPECT_TRUE(stopping.services.History().Empty());
    for (const std::string& name : names)
        EXPECT_TRUE(Read(dir / name) == original) << name;
}

TEST_F(ManyFilesRunTest, FailuresAmongManyAreMarkedAndListedInRowOrder)
{
    const std::vector<std::string> names = MakeFiles(40);
    for (const char* readOnly : {"f110.mp3", "f130.mp3"})
        ::chmod(S(dir / readOnly).c_str(), 0444);
    AddRows(list, dir.path(), names);
    Execute();
    for (int row = 0; row < list.RowCount(); ++row)
        EXPECT_EQ(list.CellText(row, kColumnPreview), row == 10 || row == 30 ? "×"_t : "√"_t) << row;
    ASSERT_EQ(hosts.summaries.size(), 1u);
    const Text& body = hosts.summaries[0].body;
    const std::size_t first = body.find(P(dir / "f110.mp3") + "（"_t);
    const std::size_t second = body.find(P(dir / "f130.mp3") + "（"_t);
    ASSERT_NE(first, Text::npos);
    ASSERT_NE(second, Text::npos);
    EXPECT_LT(first, second);
    EXPECT_EQ(hosts.services.History().Entry(1).EntriesOf<TagUndoEntry>().size(), 38u);
}

}  // namespace

TEST_F(TagEditRunTest, UndoGivesBackTheModificationTimeWithTheBytes)
{
    AgeFile(dir / "one.mp3", 0640);
    const std::string before = ItemFacts(dir / "one.mp3");
    list.SetSelectedRows({0});
    RunBatch(hosts.services, request, list, BatchMode::Execute);
    ASSERT_NE(ItemFacts(dir / "one.mp3"), before);
    ASSERT_TRUE(UndoBatchRun(hosts.services, 1, list));
    const std::string after = ItemFacts(dir / "one.mp3");
    EXPECT_EQ(after.substr(after.find(" mode")), before.substr(before.find(" mode")));
}
