// Runs of the name columns on real files through the batch engine: the panel's values go through
// the column's reader, the rule names each row, and the run renames on disk.
#include "batch/run/BatchTestKit.h"
#include "batch/run/RunBatch.h"
#include "batch/undo/UndoHistory.h"
#include "naming/rules/ClearCodeSets.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace batchtest;
namespace fs = std::filesystem;

namespace {

class NameColumnRunsTest : public testing::Test {
protected:
    void SetUp() override { UndoHistory().Clear(); }

    // Executes the request over the files in their order.
    void Execute(BatchRequest request, const std::vector<std::string>& names)
    {
        MemoryFileList list;
        AddRows(list, dir.path(), names);
        RunBatch(request, list, false, false);
    }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir dir;
    RecordingHosts hosts;
};

TEST_F(NameColumnRunsTest, WildcardSwapsTheTwoPartsUnderTheWholeName)
{
    Write(dir / "Artist - Title.mp3", "song");
    BatchRequest request;
    request.column = ColumnId::Wildcard;
    request.panel.SetText("编辑框通配"_t, Text("* - *.mp3")).SetText("编辑框结果"_t, Text("*2 - *1.mp3"));
    request.functionPanel.fullNameChecked = true;
    Execute(request, {"Artist - Title.mp3"});
    EXPECT_EQ(Names(), (std::vector<std::string>{"Title - Artist.mp3"}));
    EXPECT_EQ(Read(dir / "Title - Artist.mp3"), "song");
}

TEST_F(NameColumnRunsTest, ListNamesFilesInOrderAndStopsWhenUsedUp)
{
    for (const char* name : {"1.txt", "2.txt", "3.txt", "4.txt"})
        Write(dir / name, name);
    const fs::path listFile = dir.path() / "names" / "list.txt";
    Write(listFile,
          "\xEF\xBB\xBF"
          "first\r\n\r\nsecond\nthird\r\n");  // UTF-8 with its mark, mixed breaks
    BatchRequest request;
    request.column = ColumnId::List;
    request.panel.SetText("编辑框路径"_t, P(listFile));
    Execute(request, {"1.txt", "2.txt", "3.txt", "4.txt"});
    EXPECT_EQ(Names(), (std::vector<std::string>{"4.txt", "first.txt", "names", "second.txt", "third.txt"}));
    EXPECT_EQ(Read(dir / "first.txt"), "1.txt");
    EXPECT_EQ(Read(dir / "third.txt"), "3.txt");
    EXPECT_TRUE(hosts.summaries.empty());  // the fourth file is left alone, not failed
}

TEST_F(NameColumnRunsTest, ListFileThatCannotBeReadLeavesNamesAndExtensions)
{
    Write(dir / "a.txt", "a");
    BatchRequest request;
    request.column = ColumnId::List;
    request.panel.SetText("编辑框路径"_t, P(dir / "missing.txt"));
    request.functionPanel.extensionChecked = true;  // scope 副名: an empty line would drop the extension
    Execute(request, {"a.txt"});
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.txt"}));
}

TEST_F(NameColumnRunsTest, ClearWithHalfWidthDigits)
{
    Write(dir / "a1b22c.txt", "x");
    BatchRequest request;
    request.column = ColumnId::Clear;
    std::vector<bool> ticked(kClearPresetCount);
    ticked[4] = true;  // 半角数字
    request.panel.SetChecked("选择框预设集"_t, true).SetItemChecks("列表框预设集"_t, ticked);
    Execute(request, {"a1b22c.txt"});
    EXPECT_EQ(Names(), (std::vector<std::string>{"abc.txt"}));
}

TEST_F(NameColumnRunsTest, ValueWithASeparatorFailsItsRow)
{
    for (const char* name : {"a.htm", "b.htm"})
        Write(dir / name, std::string("<title>") + (name[0] == 'a' ? "AC/DC" : "Plain") + "</title>");
    BatchRequest request;
    request.column = ColumnId::Extract;
    request.panel.SetText("编辑框头元素"_t, Text("<title>")).SetText("编辑框尾元素"_t, Text("</title>"));
    Execute(request, {"a.htm", "b.htm"});
    EXPECT_EQ(Names(), (std::vector<std::string>{"Plain.htm", "a.htm"}));
    ASSERT_EQ(hosts.summaries.size(), 1u);
    EXPECT_NE(hosts.summaries[0].body.ToUtf8().find("a.htm"), std::string::npos);
}

TEST_F(NameColumnRunsTest, PatternThatDoesNotCompileChangesNothing)
{
    Write(dir / "a1.txt", "x");
    BatchRequest request;
    request.column = ColumnId::Replace;
    request.panel.SetText("编辑框欲替换"_t, Text("(\\d")).SetChecked("选择框使用正则"_t, true);
    request.functionPanel.extensionChecked = true;
    Execute(request, {"a1.txt"});
    EXPECT_EQ(Names(), (std::vector<std::string>{"a1.txt"}));
    EXPECT_TRUE(hosts.summaries.empty());
    EXPECT_FALSE(hosts.statuses.empty());
}

}  // namespace
