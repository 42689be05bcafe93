// Runs of the name columns on real files through the batch engine: the column's settings record is
// prepared for the run, the rule names each row, and the run renames on disk.
#include "batch/names/LocalRename.h"
#include "batch/run/RunBatch.h"
#include "batch/undo/UndoHistory.h"
#include "naming/rules/ClearCodeSets.h"
#include "support/BatchTestKit.h"
#include "support/SourceTree.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace batchtest;
namespace fs = std::filesystem;

namespace {

class NameColumnRunsTest : public testing::Test {
protected:
    // Executes the request over the files in their order.
    void Execute(BatchRequest request, const std::vector<std::string>& names)
    {
        MemoryFileList list;
        AddRows(list, dir.path(), names);
        RunBatch(hosts.services, request, list, BatchMode::Execute);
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
    request.settings =
        WildcardRenameSettings{.wildcard = Text("* - *.mp3"), .resultByStar = Text("*2 - *1.mp3")};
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
    request.settings = ListRenameSettings{.listPath = P(listFile)};
    Execute(request, {"1.txt", "2.txt", "3.txt", "4.txt"});
    EXPECT_EQ(Names(), (std::vector<std::string>{"4.txt", "first.txt", "names", "second.txt", "third.txt"}));
    EXPECT_EQ(Read(dir / "first.txt"), "1.txt");
    EXPECT_EQ(Read(dir / "third.txt"), "3.txt");
    ASSERT_EQ(hosts.summaries.size(), 1u) << "the fourth file keeps its name and fails: the list is used up";
    EXPECT_EQ(hosts.summaries[0].body.ToUtf8().rfind((dir / "4.txt").string() + "（名称列表已用完", 0), 0u);
}

TEST_F(NameColumnRunsTest, ListFileThatCannotBeReadLeavesNamesAndExtensions)
{
    Write(dir / "a.txt", "a");
    BatchRequest request;
    request.settings = ListRenameSettings{.listPath = P(dir / "missing.txt")};
    request.functionPanel.extensionChecked = true;  // scope 副名: an empty line would drop the extension
    Execute(request, {"a.txt"});
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.txt"}));
}

TEST_F(NameColumnRunsTest, ClearWithHalfWidthDigits)
{
    Write(dir / "a1b22c.txt", "x");
    BatchRequest request;
    std::vector<bool> ticked(kClearPresetCount);
    ticked[4] = true;  // 半角数字
    request.settings = ClearRenameSettings{.choice = {.presetsOn = true, .presetTicked = ticked}};
    Execute(request, {"a1b22c.txt"});
    EXPECT_EQ(Names(), (std::vector<std::string>{"abc.txt"}));
}

// A UTF-8 text without a mark that holds four-byte characters (an emoji, a CJK Extension B
// character) is read as UTF-8: its lines become the names, written in UTF-8.
TEST_F(NameColumnRunsTest, ExtractReadsUtf8WithFourByteCharacters)
{
    fs::copy_file(FixturePath("text/utf8-emoji.txt"), dir / "a.txt");
    fs::copy_file(FixturePath("text/utf8-emoji.txt"), dir / "b.txt");
    BatchRequest request;
    request.settings =
        ExtractRenameSettings{.mode = ExtractRenameSettings::Mode::LineNumber, .lineNumber = 1};
    Execute(request, {"a.txt"});
    request.settings =
        ExtractRenameSettings{.mode = ExtractRenameSettings::Mode::LineNumber, .lineNumber = 2};
    Execute(request, {"b.txt"});
    EXPECT_EQ(Names(), (std::vector<std::string>{"中文文本 emoji 😀.txt", "扩展B：𠀀𪚥 字.txt"}));
    EXPECT_TRUE(hosts.summaries.empty());
}

TEST_F(NameColumnRunsTest, ValueWithASeparatorFailsItsRow)
{
    for (const char* name : {"a.htm", "b.htm"})
        Write(dir / name, std::string("<title>") + (name[0] == 'a' ? "AC/DC" : "Plain") + "</title>");
    BatchRequest request;
    request.settings = ExtractRenameSettings{.headText = Text("<title>"), .tailText = Text("</title>")};
    Execute(request, {"a.htm", "b.htm"});
    EXPECT_EQ(Names(), (std::vector<std::string>{"Plain.htm", "a.htm"}));
    ASSERT_EQ(hosts.summaries.size(), 1u);
    EXPECT_NE(hosts.summaries[0].body.ToUtf8().find("a.htm"), std::string::npos);
}

// A rule that cannot name its rows: every name stays, the preview shows it, and execute fails
// every row, each line of the summary with the rule's reason.
TEST_F(NameColumnRunsTest, RuleThatFailsFailsEveryRowWithItsReason)
{
    struct Case {
        const char* label;
        ColumnSettings settings;
        const char* reason;
        bool onDisk = true;  // the rows' files exist
    };
    const Case cases[] = {
        {"regex", ReplaceRenameSettings{.findText = Text("(\\d"), .useRegex = true}, "正则表达式有误"},
        {"regex-path", ReplaceRenameSettings{.findText = Text("(\\d"), .replacePath = true, .useRegex = true},
         "正则表达式有误"},
        {"wildcard", WildcardRenameSettings{.wildcard = Text("?x"), .resultByStar = Text("y")},
         "通配表达式有误"},
        {"list", ListRenameSettings{.listPath = Text("/nowhere/list.txt")}, "名称列表已用完或无法读取"},
        {"extract-regex",
         ExtractRenameSettings{.mode = ExtractRenameSettings::Mode::Regex, .pattern = Text("(")},
         "正则表达式有误"},
        {"content", ExtractRenameSettings{.headText = Text("<")}, "无法读取文件内容", false},
        {"tags", TagRenameSettings{.templateText = "<歌手>"_t}, "未能读到曲目标签"},
        {"time", TimeRenameSettings{.templateText = Text("x"), .timeSource = ItemTime::Modified},
         "无法读取文件时间", false},
    };
    const std::vector<std::string> names = {"a1.mp3", "b2.mp3", "c3.mp3"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const fs::path folder = dir / c.label;
        fs::create_directory(folder);
        if (c.onDisk)
            for (const std::string& name : names)
                Write(folder / name, "x");
        const auto before = TreePicture(dir.path());
        BatchRequest request;
        request.settings = c.settings;
        MemoryFileList list;
        AddRows(list, folder, names);
        hosts.summaries.clear();

        RunBatch(hosts.services, request, list, BatchMode::Preview);
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(list.CellText(row, kColumnPreview), list.CellText(row, kColumnName))
                << "the name stays";

        RunBatch(hosts.services, request, list, BatchMode::Execute);
        EXPECT_EQ(TreePicture(dir.path()), before);
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(list.CellText(row, kColumnPreview), "×"_t) << row;
        ASSERT_EQ(hosts.summaries.size(), 1u);
        EXPECT_EQ(hosts.summaries[0].heading.ToUtf8().rfind("总共 3 个文件，失败 3 个", 0), 0u);
        // One line per row: its path, then the reason in brackets.
        const std::string body = hosts.summaries[0].body.ToUtf8();
        size_t start = 0;
        for (const std::string& name : names) {
            const std::string head = (folder / name).string() + "（" + c.reason;
            EXPECT_EQ(body.compare(start, head.size(), head), 0) << body;
            start = std::min(body.find("\r\n", start), body.size() - 2) + 2;
        }
        EXPECT_EQ(start, body.size()) << body;
        EXPECT_TRUE(hosts.services.History().Empty());
    }
}

// 替换路径 gives a whole path; a result that is not one is refused, never read against the
// working folder, and the preview shows it as it is.
TEST_F(NameColumnRunsTest, PathRuleResultThatIsNoWholePathIsRefused)
{
    Write(dir / "a.txt", "a");
    ASSERT_FALSE(fs::exists(fs::current_path() / "a.txt"));
    BatchRequest request;
    request.settings = ReplaceRenameSettings{.findText = Text("^.*/"), .replacePath = true, .useRegex = true};
    MemoryFileList list;
    AddRows(list, dir.path(), {"a.txt"});
    RunBatch(hosts.services, request, list, BatchMode::Preview);
    EXPECT_EQ(list.CellText(0, kColumnPreview), Text("a.txt"));
    RunBatch(hosts.services, request, list, BatchMode::Execute);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.txt"}));
    EXPECT_FALSE(fs::exists(fs::current_path() / "a.txt"));
    EXPECT_EQ(list.CellText(0, kColumnPreview), "×"_t);
    ASSERT_EQ(hosts.summaries.size(), 1u);
    EXPECT_EQ(hosts.summaries[0].body, P(dir / "a.txt") + "（新路径不是绝对路径）\r\n"_t);
    EXPECT_TRUE(hosts.services.History().Empty());
}

TEST_F(NameColumnRunsTest, FtpRowsArePassedOverByThePathRule)
{
    // A backend that would rename every FTP item, and says which.
    class RecordingFtp : public NoFtpBackend {
    public:
        explicit RecordingFtp(std::vector<Text>& renamed) : renamed_(renamed) {}
        FtpRenameResult RenameItem(const Text& path, const Text&) override
        {
            renamed_.push_back(path);
            return {.renamed = true};
        }

    private:
        std::vector<Text>& renamed_;
    };
    std::vector<Text> renamed;
    BatchServices services(std::make_unique<RecordingFtp>(renamed));
    services.SetUi(&hosts);
    MemoryFileList list;
    list.AddRow(Text("ftp://127.0.0.1/docs"), Text("a.txt"));
    list.SetCellText(0, kColumnPreview, Text("before"));
    BatchRequest request;
    request.settings =
        ReplaceRenameSettings{.findText = Text("a"), .replacement = Text("b"), .replacePath = true};
    for (const bool preview : {true, false})
        RunBatch(services, request, list, preview ? BatchMode::Preview : BatchMode::Execute);
    EXPECT_TRUE(renamed.empty());
    EXPECT_EQ(list.CellText(0, kColumnName), Text("a.txt"));
    EXPECT_EQ(list.CellText(0, kColumnPreview), Text("before"));
    EXPECT_TRUE(hosts.summaries.empty());
    EXPECT_TRUE(services.History().Empty());
}

// The preview shows what execute will do; a row that execute leaves alone is not marked √.
TEST_F(NameColumnRunsTest, RowsLeftAloneArePreviewedAsTheyStayAndNotMarked)
{
    struct Case {
        const char* mainName;
        const char* preview;
        const char* mark;
        const char* nameAfter;
    };
    const Case cases[] = {
        {"", "a.txt", "", "a.txt"},  // ".txt": an empty main name
        {"a", "a.txt", "", "a.txt"},
        {"b", "b.txt", "√", "b.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mainName);
        TempDir here;
        Write(here / "a.txt", "a");
        MemoryFileList list;
        AddRows(list, here.path(), {"a.txt"});
        const BatchRequest request = NewMainNameRequest(Text::FromBytes(c.mainName));
        RunBatch(hosts.services, request, list, BatchMode::Preview);
        EXPECT_EQ(list.CellText(0, kColumnPreview).ToUtf8(), c.preview);
        RunBatch(hosts.services, request, list, BatchMode::Execute);
        EXPECT_EQ(list.CellText(0, kColumnPreview).ToUtf8(), c.mark);
        EXPECT_TRUE(fs::exists(here / c.nameAfter));
    }
    EXPECT_TRUE(hosts.summaries.empty());

    // A copy into a target folder that the answer 跳过 leaves alone.
    Write(dir / "a.txt", "a");
    Write(dir / "out" / "a.txt", "there");
    BatchRequest request = NewMainNameRequest(Text("a"));
    request.functionPanel.moveButtonChecked = true;
    request.functionPanel.targetFolder = P(dir / "out");
    hosts.duplicateReplies.push_back({kDuplicateSkip, false});
    MemoryFileList list;
    AddRows(list, dir.path(), {"a.txt"});
    RunBatch(hosts.services, request, list, BatchMode::Execute);
    EXPECT_EQ(hosts.asked.size(), 1u);
    EXPECT_EQ(Read(dir / "out" / "a.txt"), "there");
    EXPECT_EQ(list.CellText(0, kColumnPreview), Text());
    EXPECT_TRUE(hosts.summaries.empty());
}

}  // namespace
