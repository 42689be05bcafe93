// The engines behind the list's commands: the numbered names of a rename from the list, the
// texts the copy actions collect, removing many rows, the search by names and the new items.

#include "browser/list/FileListModel.h"
#include "browser/list/ListRename.h"
#include "browser/list/ListRowRemoval.h"
#include "browser/list/ListTextCollector.h"
#include "browser/list/NameSearch.h"
#include "browser/list/NewListItems.h"
#include "core/RunState.h"
#include "support/Concatenated.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Utf8(const std::vector<Text>& texts)
{
    std::vector<std::string> out;
    for (const Text& text : texts)
        out.push_back(text.ToUtf8());
    return out;
}

TEST(ListRename, NumberedNamesKeepEachRowsExtension)
{
    struct Case {
        const char* typed;
        std::vector<Text> current;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"photo.png", {Text("a.txt"), Text("b.jpg"), Text("c")}, {"photo_1.txt", "photo_2.jpg", "photo_3"}},
        {"photo", {Text("a.tar.gz"), Text(".hidden")}, {"photo_1.gz", "photo_2.hidden"}},
        {"v1.2.doc", {Text("x.TXT")}, {"v1.2_1.TXT"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8(NumberedNames(Text::FromUtf8(c.typed), c.current)), c.expected) << c.typed;
}

class ListActionsOnRows : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 5; ++i)
            model.AddFileRow(Text::FromFsName((dir / Concatenated("f", std::to_string(i), ".txt")).string()),
                             false);
    }
    TempDir dir;
    FileListModel model;
};

TEST_F(ListActionsOnRows, CollectedValuesAreJoinedByCrLfAndEmptyLeadingValuesLeaveNoTrace)
{
    model.SetCellText(1, kColumnPreview, Text("p1"));
    model.SetCellText(3, kColumnPreview, Text("p3"));
    const ListTextRequest previews = ListTextRequestOf(2);
    EXPECT_EQ(CollectListText(model, {0, 1, 2, 3, 4}, previews).ToUtf8(), "p1\r\n\r\np3\r\n");
    EXPECT_EQ(CollectListText(model, {0, 2}, previews).ToUtf8(), "");
    const std::string folder = dir.path().string();
    EXPECT_EQ(CollectListText(model, {0, 4}, ListTextRequestOf(10)).ToUtf8(),
              folder + "/f0.txt\r\n" + folder + "/f4.txt");
    ListTextRequest shown = ListTextRequestOf(11);
    shown.shown[kColumnName] = shown.shown[kColumnPreview] = shown.shown[kColumnFolder] = true;
    EXPECT_EQ(CollectListText(model, {0, 1}, shown).ToUtf8(),
              "f0.txt,," + folder + "\r\nf1.txt,p1," + folder);
}

TEST_F(ListActionsOnRows, RemovingRowsKeepsTheOthersInOrder)
{
    for (int i = 5; i < 200; ++i)
        model.AddFileRow(Text::FromFsName((dir / Concatenated("f", std::to_string(i), ".txt")).string()),
                         false);
    model.SetCellText(101, kColumnPreview, Text("kept preview"));
    std::vector<int> many;
    for (int i = 0; i < 200; i += 2)
        many.push_back(i);  // more than are removed one by one
    RemoveListRows(model, many);
    ASSERT_EQ(model.RowCount(), 100);
    EXPECT_EQ(model.CellText(0, kColumnName).ToUtf8(), "f1.txt");
    EXPECT_EQ(model.CellText(99, kColumnName).ToUtf8(), "f199.txt");
    EXPECT_EQ(model.CellText(50, kColumnPreview).ToUtf8(), "kept preview");
    RemoveListRows(model, {0, 98});
    ASSERT_EQ(model.RowCount(), 98);
    EXPECT_EQ(model.CellText(0, kColumnName).ToUtf8(), "f3.txt");
    EXPECT_EQ(model.CellText(97, kColumnName).ToUtf8(), "f199.txt");
}

TEST(NameSearch, FindsEachNameInTheFoldersAndReportsTheOthers)
{
    TempDir dir;
    fs::create_directories(dir / "a/a1");
    fs::create_directories(dir / "b");
    WriteFileBytes(dir / "abc.txt", "");
    WriteFileBytes(dir / "a/a1/xabcx.doc", "");
    RunState run;
    run.taskRunning = true;
    std::vector<std::string> folders{dir.path().string()};
    ASSERT_TRUE(CollectSubfolders(run, dir.path().string(), folders));
    std::sort(folders.begin() + 1, folders.begin() + 3);
    EXPECT_EQ(folders, (std::vector<std::string>{dir.path().string(), (dir / "a").string(),
                                                 (dir / "b").string(), (dir / "a/a1").string()}));
    std::vector<std::string> found;
    const Text notFound = SearchFoldersForNames(run, {Text("abc"), Text(""), Text("xyz")}, folders, {},
                                                [&](const std::string& path) { found.push_back(path); });
    EXPECT_EQ(found,
              (std::vector<std::string>{(dir / "abc.txt").string(), (dir / "a/a1/xabcx.doc").string()}));
    EXPECT_EQ(notFound.ToUtf8(), "xyz\r\n");
}

TEST(NewListItems, TakeTheFirstFreeNumberAndNeverReplace)
{
    TempDir dir;
    WriteFileBytes(dir / "新文件_1.txt", "1");
    fs::create_directories(dir / "新文件夹_1");
    const std::string file = FreeNewItemPath(dir.path().string(), false);
    EXPECT_EQ(file, (dir / "新文件_2.txt").string());
    EXPECT_EQ(CreateNewItem(file, false), 0);
    EXPECT_NE(CreateNewItem(file, false), 0);
    EXPECT_EQ(FreeNewItemPath(dir.path().string(), true), (dir / "新文件夹_2").string());
}

// UTF-16LE with its byte-order mark, for ASCII text.
std::string Utf16Page(const std::string& ascii)
{
    std::string bytes = "\xFF\xFE";
    for (char c : ascii)
        bytes += std::string{c, '\0'};
    return bytes;
}

TEST(NewListItems, PageTitleEditKeepsTheEncodingAndRefusesAPageWithoutTitle)
{
    TempDir dir;
    WriteFileBytes(dir / "u.htm", Utf16Page("<head><TITLE>a</TITLE></head>"));
    ASSERT_TRUE(SetWebPageTitle((dir / "u.htm").string(), Text("bc")));
    EXPECT_EQ(ReadFileBytes(dir / "u.htm"), Utf16Page("<head><TITLE>bc</TITLE></head>"));
    EXPECT_EQ(WebFileTitle((dir / "u.htm").string()).ToUtf8(), "bc");
    WriteFileBytes(dir / "n.htm", "<html>no title</html>");
    EXPECT_FALSE(SetWebPageTitle((dir / "n.htm").string(), Text("x")));
    EXPECT_EQ(ReadFileBytes(dir / "n.htm"), "<html>no title</html>");
}

}  // namespace
