// The 曲目 column over many songs of every kind, whose tags the rename pass reads ahead on worker
// threads: every row gets the name, or the problem line, that naming it on its own gives.
#include "batch/run/RunBatch.h"
#include "batch/undo/UndoHistory.h"
#include "naming/rules/ColumnRules.h"
#include "naming/rules/RuleRow.h"
#include "support/BatchTestKit.h"
#include "support/OggFlacFiles.h"
#include "support/TempDir.h"
#include "support/TextPrinting.h"
#include "tags/TagEngine.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

using namespace batchtest;
using namespace tagtest;
namespace fs = std::filesystem;

namespace {

std::string FlacSong(const std::vector<std::string>& comments)
{
    return "fLaC" + FlacBlock(0, false, FlacStreamInfo(44100, 2, 16, 441000)) +
           FlacBlock(4, true, FlacComments("vendor", comments)) + FlacAudio(200);
}

// An MP3 with an ID3v2 tag that has a title and no artist and an ID3v1 tag that has both, so that
// each of the column's two options changes the name.
void WriteMp3(const fs::path& path, const std::string& k, bool withId3v2)
{
    Write(path, std::string(600, '\0'));
    const TagEngine engine;
    TagRecord v1{.artist = Text::FromUtf8("丙" + k), .title = Text::FromUtf8("C1 " + k)};
    if (withId3v2) {
        ASSERT_TRUE(engine.WriteId3v2(path.string(), TagRecord{.title = Text::FromUtf8("C2 " + k)}));
    }
    ASSERT_TRUE(engine.WriteId3v1(path.string(), v1));
}

// One of each kind of row the column meets; `k` tells the copies apart. The names by their bytes.
std::vector<std::string> MakeSongs(const fs::path& folder, int copy)
{
    const std::string k = std::to_string(copy);
    const std::vector<std::string> names = {"a" + k + ".flac", "b" + k + ".ogg",         "c" + k + ".mp3",
                                            "d" + k + ".mp3",  "e" + k + ".mp3",         "f" + k + ".flac",
                                            "g" + k + ".txt",  "\xb8\xe8" + k + ".flac", "i" + k + ".ogg"};
    Write(folder / names[0], FlacSong({"ARTIST=甲" + k, "TITLE=Song A" + k}));
    Write(folder / names[1], OggVorbisFile({"ARTIST=乙" + k, "TITLE=Song B" + k}));
    WriteMp3(folder / names[2], k, true);
    WriteMp3(folder / names[3], k, false);             // ID3v1 only
    Write(folder / names[4], std::string(600, '\0'));  // no tag
    // Cut short: inside the comment block (read as a tag without fields, named "-"; once, so the
    // name is free), or inside the signature.
    Write(folder / names[5], FlacSong({"ARTIST=x", "TITLE=y"}).substr(0, copy == 0 ? 50 : 3));
    Write(folder / names[6], "text");
    Write(folder / names[7], FlacSong({"ARTIST=丁" + k, "TITLE=Song H" + k}));  // a name not UTF-8
    fs::create_directory(folder / names[8]);                                    // a folder
    return names;
}

struct Named {
    Text name;
    std::optional<Text> problem;
};

// The row named on its own, reading its file when the rule asks, as one row after another did.
Named NameAlone(const fs::path& folder, const std::string& fsName, TagRenameSettings settings)
{
    PlaceholderStore store;
    const TagEngine tags;
    RenameEngine engine(store, tags);
    const Text folderText = P(folder);
    const Text name = Text::FromFsName(fsName);
    RuleResult result = ApplyRule(engine,
                                  {.path = RowPath(folderText + Text("/") + name, S(folder / fsName)),
                                   .folder = folderText,
                                   .name = name,
                                   .isFtp = false,
                                   .isFolder = fs::is_directory(folder / fsName)},
                                  settings);
    return {.name = std::move(result.name), .problem = std::move(result.problem)};
}

class SongTagRunsTest : public testing::Test {
protected:
    // Enough copies that the rows outnumber what is read ahead at once.
    void SetUp() override
    {
        for (int copy = 0; copy < 40; ++copy)
            for (std::string& name : MakeSongs(dir.path(), copy))
                names.push_back(std::move(name));
        for (const std::string& name : names)
            list.AddFsRow(S(dir.path()), name, fs::is_directory(dir / name));
    }

    BatchRequest Request(const TagRenameSettings& settings) const
    {
        BatchRequest request;
        request.settings = settings;
        return request;
    }

    TempDir dir;
    std::vector<std::string> names;
    MemoryFileList list;
    RecordingHosts hosts;
};

TEST_F(SongTagRunsTest, PreviewShowsWhatEachRowNamedOnItsOwnGives)
{
    struct Case {
        bool id3v1First, complete;
        const char* mp3Name;  // the name of c0.mp3
    } cases[] = {
        {false, false, "-C2 0.mp3"},
        {false, true, "丙0-C2 0.mp3"},
        {true, false, "丙0-C1 0.mp3"},
        {true, true, "丙0-C1 0.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id3v1First << c.complete);
        const TagRenameSettings settings{
            .templateText = "<歌手>-<歌名>"_t, .preferId3v1 = c.id3v1First, .completeFromOther = c.complete};
        RunBatch(hosts.services, Request(settings), list, BatchMode::Preview);
        EXPECT_EQ(list.CellText(0, kColumnPreview).ToUtf8(), "甲0-Song A0.flac");
        EXPECT_EQ(list.CellText(1, kColumnPreview).ToUtf8(), "乙0-Song B0.ogg");
        EXPECT_EQ(list.CellText(2, kColumnPreview).ToUtf8(), c.mp3Name);
        for (int row = 0; row < list.RowCount(); ++row) {
            const Named alone = NameAlone(dir.path(), names[static_cast<std::size_t>(row)], settings);
            ASSERT_EQ(list.CellText(row, kColumnPreview),
                      alone.problem ? list.CellText(row, kColumnName) : alone.name)
                << names[static_cast<std::size_t>(row)];
        }
    }
}

TEST_F(SongTagRunsTest, ExecuteRenamesAndFailsTheRowsThatEachRowOnItsOwnWould)
{
    const TagRenameSettings settings{.templateText = "<歌手>-<歌名>"_t};
    std::set<std::string> expectedNames;
    Text expectedFailures;
    std::vector<Named> named;
    for (const std::string& name : names) {
        const Named& alone = named.emplace_back(NameAlone(dir.path(), name, settings));
        expectedNames.insert(alone.problem ? name : alone.name.ToFsName());
        if (alone.problem)
            expectedFailures += P(dir / name) + "（"_t + *alone.problem + "）"_t + Text("\r\n");
    }
    ASSERT_TRUE(expectedNames.count("丁0-Song H0.flac"))
        << "the file with a name not UTF-8 is named from its tags";
    ASSERT_TRUE(expectedNames.count("e0.mp3")) << "a file without tags keeps its name";

    RunBatch(hosts.services, Request(settings), list, BatchMode::Execute);

    std::set<std::string> onDisk;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        onDisk.insert(entry.path().filename().string());
    EXPECT_EQ(onDisk, expectedNames);
    ASSERT_EQ(hosts.summaries.size(), 1u);
    EXPECT_EQ(hosts.summaries[0].body, expectedFailures);
    EXPECT_NE(expectedFailures.ToUtf8().find("未能读到曲目标签，名称未改：e0.mp3"), std::string::npos);
    for (std::size_t row = 0; row < names.size(); ++row)
        EXPECT_EQ(list.CellText(static_cast<int>(row), kColumnPreview), named[row].problem ? "×"_t : "√"_t)
            << names[row];
}

TEST_F(SongTagRunsTest, AStopLeavesTheRowsAfterItAsTheyWere)
{
    StoppingHosts stopping;
    stopping.stopAt = 30;
    const TagRenameSettings settings{.templateText = "<歌手>-<歌名>"_t};
    RunBatch(stopping.services, Request(settings), list, BatchMode::Execute);

    int renamed = 0;
    int lastTouched = -1;
    for (int row = 0; row < list.RowCount(); ++row) {
        const std::string& name = names[static_cast<std::size_t>(row)];
        const bool gone = !fs::exists(dir / name);
        renamed += gone;
        EXPECT_EQ(list.CellText(row, kColumnPreview) == "√"_t, gone) << name;
        if (!list.CellText(row, kColumnPreview).empty())
            lastTouched = row;
    }
    EXPECT_GE(lastTouched, 29);
    EXPECT_LT(lastTouched, list.RowCount() - 1) << "the run ended early";
    ASSERT_EQ(stopping.services.History().Size(), 1u);
    EXPECT_EQ(stopping.services.History().Entry(1).EntriesOf<RenameUndoEntry>().size(),
              static_cast<std::size_t>(renamed));
}

}  // namespace
