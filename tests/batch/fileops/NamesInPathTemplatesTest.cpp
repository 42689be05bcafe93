// A name that a placeholder puts into the path of 归类, 分割 or 合并 is one element of that path:
// a "\" or "/" in it never separates, and a name that is "." or ".." refuses the row, while the
// template's own "\" still separate.
#include "batch/columns/ClassifySettings.h"
#include "batch/fileops/SplitMergeSettings.h"
#include "batch/run/RunBatch.h"
#include "core/config/ConfigStore.h"
#include "naming/expand/PathTemplate.h"
#include "naming/store/PlaceholderPersistence.h"
#include "support/BatchTestKit.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace batchtest;
namespace fs = std::filesystem;

namespace {

enum class Column { Classify, Split, Merge };

// The template of the column, its own separators typed as "\": the placeholder names a folder
// below `out`, which holds the column's output.
ColumnSettings SettingsOf(Column column, const fs::path& out, const char* placeholder)
{
    const Text base = P(out) + Text("\\");
    const Text name = Text::FromUtf8(placeholder);
    switch (column) {
        case Column::Classify:
            return ClassifySettings{ClassifySettings::Move, base + name};
        case Column::Split:
            return SplitColumnSettings{
                .method = SplitMethod::ByParts, .count = 1, .pathTemplate = base + name + Text("\\*.part")};
        default:
            return MergeColumnSettings{.pathTemplate = base + name + Text("\\all.merged"), .allInOne = true};
    }
}

// Where the column puts the row's file (relative to `out`) when the placeholder gives `element`.
fs::path ExpectedPlace(Column column, const std::string& element, const std::string& fileName)
{
    switch (column) {
        case Column::Classify:
            return fs::path(element) / fileName;
        case Column::Split:
            return fs::path(element) / "1.part";
        default:
            return fs::path(element) / "all.merged";
    }
}

class NamesInPathTemplates : public testing::Test {
protected:
    NamesInPathTemplates()
    {
        ConfigStore empty;  // the default placeholder definitions
        empty.Open(Text("unused.ini"), 1);
        PersistPlaceholderStore(hosts.services.Engine().Store(), empty, 0);
    }

    void Run(const ColumnSettings& settings, const std::string& fileName)
    {
        list = MemoryFileList();
        hosts.summaries.clear();
        AddRows(list, in, {fileName});
        BatchRequest request;
        request.settings = settings;
        request.functionPanel.placeholdersChecked = true;
        RunBatch(hosts.services, request, list, BatchMode::Execute);
    }

    TempDir dir;
    const fs::path work = dir / "w";
    const fs::path in = work / "in" / "deep";
    const fs::path out = work / "out";
    RecordingHosts hosts;
    MemoryFileList list;
};

constexpr Column kColumns[] = {Column::Classify, Column::Split, Column::Merge};

const char* Label(Column column)
{
    return column == Column::Classify ? "归类" : column == Column::Split ? "分割" : "合并";
}

}  // namespace

TEST_F(NamesInPathTemplates, SeparatorsInANameStayInsideOneElement)
{
    struct Case {
        const char* label;
        const char* placeholder;
        std::string fileName, content;
        std::string element;  // the element the placeholder's value makes
    };
    const Case cases[] = {
        {"backslashes in the main name", "[主名]", "..\\..\\escaped.txt", "abc", "..\\..\\escaped"},
        {"a backslash in the file name", "[文件名]", "a\\b", "abc", "a\\b"},
        {"slashes in the file's first line", "[指定行号]", "lines.txt", "../../escaped\r\nrest",
         "..／..／escaped"},
    };
    for (const Column column : kColumns) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(Label(column)) + ": " + c.label);
            fs::remove_all(work);
            Write(in / c.fileName, c.content);
            Run(SettingsOf(column, out, c.placeholder), c.fileName);

            const fs::path place = out / ExpectedPlace(column, c.element, c.fileName);
            EXPECT_EQ(Read(place), c.content);
            EXPECT_TRUE(hosts.summaries.empty());
            // Nothing was made beside the source's folder and the output folder.
            std::vector<std::string> top;
            for (const auto& entry : fs::directory_iterator(dir.path()))
                top.push_back(entry.path().filename().string());
            EXPECT_EQ(top, std::vector<std::string>{"w"});
            std::size_t items = 0;
            for (const auto& entry : fs::recursive_directory_iterator(out)) {
                (void)entry;
                ++items;
            }
            EXPECT_EQ(items, 2u);
        }
    }
}

TEST_F(NamesInPathTemplates, ANameThatIsADotElementRefusesTheRow)
{
    // "...txt" has the main name "..", "..txt" the main name ".".
    for (const Column column : kColumns) {
        for (const std::string fileName : {"...txt", "..txt"}) {
            SCOPED_TRACE(std::string(Label(column)) + ": " + fileName);
            fs::remove_all(work);
            Write(in / fileName, "abc");
            const auto before = TreePicture(dir.path());
            Run(SettingsOf(column, out, "[主名]"), fileName);

            EXPECT_EQ(TreePicture(dir.path()), before);
            EXPECT_EQ(list.CellText(0, kColumnPreview).ToUtf8(), "×");
            ASSERT_EQ(hosts.summaries.size(), 1u);
            EXPECT_NE(hosts.summaries[0].body.find(DotElementReason()), Text::npos)
                << hosts.summaries[0].body.ToUtf8();
            EXPECT_TRUE(hosts.services.History().Empty());
        }
    }
}

TEST_F(NamesInPathTemplates, TypedDotsAndBackslashesStillSeparate)
{
    // The template's own "..\" climbs out of out/sub as the user typed it.
    Write(in / "song.mp3", "abc");
    Run(ClassifySettings{ClassifySettings::Move, P(out) + "\\sub\\..\\[主名]"_t}, "song.mp3");
    EXPECT_EQ(Read(out / "song" / "song.mp3"), "abc");
    EXPECT_TRUE(hosts.summaries.empty());
}

TEST_F(NamesInPathTemplates, GbkNamesGiveTheirDecodedNamesWrittenInUtf8)
{
    // Two names of one length in GBK bytes (测试, 歌曲), as an archive made on Chinese Windows
    // leaves them, beside a name that reads as UTF-8 too (未知, "δ֪"): the folder is a GBK folder.
    struct Case {
        std::string gbkMainName;
        std::string folder;  // the element the main name makes, in UTF-8
    };
    const Case cases[] = {
        {"\xCE\xB4\xD6\xAA", "未知"},  // first: 归类 moves the others out of its folder
        {"\xB2\xE2\xCA\xD4", "测试"},
        {"\xB8\xE8\xC7\xFA", "歌曲"},
    };
    for (const Column column : kColumns) {
        SCOPED_TRACE(Label(column));
        fs::remove_all(work);
        for (const Case& c : cases)
            Write(in / (c.gbkMainName + ".txt"), c.folder);
        for (const Case& c : cases) {
            list = MemoryFileList();
            hosts.summaries.clear();
            list.AddFsRow(in.string(), c.gbkMainName + ".txt");
            BatchRequest request;
            request.settings = SettingsOf(column, out, "[主名]");
            request.functionPanel.placeholdersChecked = true;
            RunBatch(hosts.services, request, list, BatchMode::Execute);
            EXPECT_TRUE(hosts.summaries.empty()) << c.folder;
        }
        std::vector<std::string> made;
        for (const auto& entry : fs::directory_iterator(out))
            made.push_back(entry.path().filename().string());
        std::sort(made.begin(), made.end());
        EXPECT_EQ(made, (std::vector<std::string>{"未知", "歌曲", "测试"}));
        for (const Case& c : cases)
            EXPECT_EQ(Read(out / ExpectedPlace(column, c.folder, c.gbkMainName + ".txt")), c.folder);
    }
}

TEST_F(NamesInPathTemplates, PathPlaceholdersKeepTheFolderAsItIsOnDisk)
{
    // 中文 in GBK bytes, not UTF-8: [父目录段] names that very folder, so the output lands in it
    // rather than in a new UTF-8 look-alike beside it.
    const std::string gbkFolder = "\xD6\xD0\xCE\xC4";
    const fs::path folder = work / gbkFolder;
    struct Case {
        Column column;
        const char* pathTemplate;
        fs::path place;  // relative to the GBK folder
    };
    const Case cases[] = {
        {Column::Classify, "[父目录段]\\sorted", fs::path("sorted") / "a.txt"},
        {Column::Split, "[父目录段]\\parts\\*.part", fs::path("parts") / "1.part"},
        {Column::Merge, "[父目录段]\\all.merged", fs::path("all.merged")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Label(c.column)) + ": " + c.pathTemplate);
        fs::remove_all(work);
        Write(folder / "a.txt", "abc");
        list = MemoryFileList();
        hosts.summaries.clear();
        list.AddFsRow(folder.string(), "a.txt");
        ColumnSettings settings = SettingsOf(c.column, out, "");
        const Text typed = Text::FromUtf8(c.pathTemplate);
        if (auto* classify = std::get_if<ClassifySettings>(&settings))
            classify->folderTemplate = typed;
        else if (auto* split = std::get_if<SplitColumnSettings>(&settings))
            split->pathTemplate = typed;
        else
            std::get<MergeColumnSettings>(settings).pathTemplate = typed;
        BatchRequest request;
        request.settings = settings;
        request.functionPanel.placeholdersChecked = true;
        RunBatch(hosts.services, request, list, BatchMode::Execute);

        EXPECT_TRUE(hosts.summaries.empty());
        EXPECT_EQ(Read(folder / c.place), "abc");
        std::vector<std::string> top;
        for (const auto& entry : fs::directory_iterator(work))
            top.push_back(entry.path().filename().string());
        EXPECT_EQ(top, std::vector<std::string>{gbkFolder});
    }
}
