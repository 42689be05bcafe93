// The trial column 大写, added by the recipe of docs/architecture.md ("Adding a column"): found in
// the column table and the panels' table like every column, it previews, executes and undoes
// through the same run as the other name columns. The tests that list every column are built
// into this program as well, so they run over it too.
#include "batch/names/RenameColumnsRun.h"
#include "batch/run/RunBatch.h"
#include "batch/undo/UndoEngine.h"
#include "panels/ColumnRegistry.h"
#include "panels/PanelFields.h"
#include "support/BatchTestKit.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace batchtest;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> Names(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

BatchRequest UppercaseRequest(bool withExtension)
{
    BatchRequest request;
    request.settings = UppercaseRenameSettings{.withExtension = withExtension};
    return request;
}

}  // namespace

TEST(UppercaseColumn, IsInEveryTableAsTheLastColumn)
{
    EXPECT_EQ(static_cast<int>(kUppercaseColumn), kColumnCount - 1);
    EXPECT_EQ(ColumnFromName("大写"_t), kUppercaseColumn);
    EXPECT_EQ(ColumnFromTreeValue(kColumnCount), kUppercaseColumn);
    EXPECT_TRUE(IsNameColumn(kUppercaseColumn));
    EXPECT_EQ(ColumnOf(UppercaseRenameSettings{}), kUppercaseColumn);
    const ColumnInfo& info = ColumnInfoOf(kUppercaseColumn);
    EXPECT_STREQ(info.stem, "Uppercase");
    ASSERT_NE(FieldListOf(kUppercaseColumn), nullptr);
    EXPECT_EQ(FieldListOf(kUppercaseColumn)->column, kUppercaseColumn);
}

TEST(UppercaseColumn, PreviewsExecutesAndUndoes)
{
    TempDir dir;
    for (const char* name : {"song one.mp3", "Notes.txt"})
        Write(dir / name, name);
    RecordingHosts hosts;
    MemoryFileList list;
    AddRows(list, dir.path(), {"Notes.txt", "song one.mp3"});

    ASSERT_TRUE(RunBatch(hosts.services, UppercaseRequest(false), list, BatchMode::Preview));
    EXPECT_EQ(list.CellText(0, kColumnPreview), Text("NOTES.txt"));
    EXPECT_EQ(list.CellText(1, kColumnPreview), Text("SONG ONE.mp3"));
    ASSERT_TRUE(RunBatch(hosts.services, UppercaseRequest(true), list, BatchMode::Preview));
    EXPECT_EQ(list.CellText(1, kColumnPreview), Text("SONG ONE.MP3"))
        << "the check box takes the extension too";
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"Notes.txt", "song one.mp3"}))
        << "a preview renames nothing";

    ASSERT_TRUE(RunBatch(hosts.services, UppercaseRequest(false), list, BatchMode::Execute));
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"NOTES.txt", "SONG ONE.mp3"}));
    EXPECT_EQ(Read(dir / "SONG ONE.mp3"), "song one.mp3");
    EXPECT_EQ(list.CellText(1, kColumnName), Text("SONG ONE.mp3"));

    UndoNewestRun(hosts.services, list);
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"Notes.txt", "song one.mp3"}));
    EXPECT_TRUE(hosts.services.History().Empty());
}
