// The list export: each line form, the bytes written, and a write that fails.

#include "browser/list/ListExport.h"
#include "support/NoPermissionOverride.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

FileRow RowIn(const char* folder, const char* name, const char* preview = "")
{
    FileRow row;
    row.name = Text::FromUtf8(name);
    row.preview = Text::FromUtf8(preview);
    row.folder = RowFolder::Shown(Text::FromUtf8(folder));
    return row;
}

std::string FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(ListExport, TheDefaultExpressionWritesGbBytesWithCrLf)
{
    TempDir dir;
    RowStore rows;
    rows.push_back(RowIn("/data/x", "a.txt"));
    rows.push_back(RowIn("/data/音乐", "歌.mp3"));
    rows.push_back(RowIn("ftp://host/d", "r.bin"));
    ExportOptions options;
    options.form = ExportLineForm::Expression;
    options.expression = DefaultExportExpression();
    const ExportText out = ExportListText(rows, {}, options);
    EXPECT_TRUE(out.refused.empty());

    const std::string path = (dir.path() / "list.txt").string();
    ASSERT_EQ(WriteExportFile(path, out.text), 0);
    // 任意字符 C8CE D2E2 D7D6 B7FB, 音乐 D2F4 C0D6, 歌 B8E8 in GB18030.
    const std::string expected =
        "/data/x\xC8\xCE\xD2\xE2\xD7\xD6\xB7\xFB"
        "a.txt\r\n"
        "/data/\xD2\xF4\xC0\xD6\xC8\xCE\xD2\xE2\xD7\xD6\xB7\xFB\xB8\xE8.mp3\r\n"
        "ftp://host/d\xC8\xCE\xD2\xE2\xD7\xD6\xB7\xFB"
        "r.bin\r\n";
    EXPECT_EQ(FileBytes(path), expected);

    // Exporting again replaces the file whole.
    rows.erase(2);
    rows.erase(1);
    ASSERT_EQ(WriteExportFile(path, ExportListText(rows, {}, options).text), 0);
    EXPECT_EQ(FileBytes(path),
              "/data/x\xC8\xCE\xD2\xE2\xD7\xD6\xB7\xFB"
              "a.txt\r\n");
}

TEST(ListExport, EachLineForm)
{
    struct Case {
        const char* what;
        FileRow row;
        ExportOptions options;
        std::optional<std::string> line;
    };
    const auto expression = [](const char* text) {
        ExportOptions o;
        o.form = ExportLineForm::Expression;
        o.expression = Text::FromUtf8(text);
        return o;
    };
    const auto batch = [](bool relative) {
        ExportOptions o;
        o.batchFile = true;
        o.relativePath = relative;
        return o;
    };
    ExportOptions column;
    column.form = ExportLineForm::Column;
    column.column = kColumnPreview;
    Case cases[] = {
        {"full path", RowIn("/data/x", "a.txt"), {}, "/data/x/a.txt"},
        {"a file in the root", RowIn("/", "a.txt"), {}, "/a.txt"},
        {"the .. row", RowIn("/data", ".."), {}, "/data/.."},
        {"an FTP row", RowIn("ftp://host/d", "a.txt"), {}, "ftp://host/d/a.txt"},
        {"one column", RowIn("/d", "a.txt", "b.txt"), column, "b.txt"},
        {"an expression without #", RowIn("/d", "a.txt"), expression("固定"), "固定"},
        {"columns by number", RowIn("/d", "a.txt", "new"), expression("#2<#1>"), "new<a.txt>"},
        {"a #5 that a column brought in is replaced when 5 comes", RowIn("/d", "x#5", ""), expression("#1|"),
         "x|"},
        {"a batch line", RowIn("/data/x", "a b.txt"), batch(false), "start \"\" \"/data/x/a b.txt\""},
        {"% is doubled for the batch file", RowIn("/data/100%", "%PATH%.txt"), batch(false),
         "start \"\" \"/data/100%%/%%PATH%%.txt\""},
        {"a quote would end the path", RowIn("/data", "a\".txt"), batch(false), std::nullopt},
        {"so would a line break", RowIn("/data", "a\nb.txt"), batch(false), std::nullopt},
        {"a relative path drops a drive", RowIn("C:\\a", "b.txt"), batch(true), "start \"\" \"\\a/b.txt\""},
        {"a local path has no drive to drop", RowIn("/media/usb", "b.txt"), batch(true),
         "start \"\" \"/media/usb/b.txt\""},
        {"an FTP row as a batch line", RowIn("ftp://host/d", "a.txt"), batch(true),
         "start \"\" \"ftp://host/d/a.txt\""},
    };
    for (const Case& c : cases) {
        const std::optional<Text> line = ExportLine(c.row, c.options);
        ASSERT_EQ(line.has_value(), c.line.has_value()) << c.what;
        if (line) {
            EXPECT_EQ(line->ToUtf8(), *c.line) << c.what;
        }
    }
}

TEST(ListExport, RowChoiceAndRefusedRows)
{
    RowStore rows;
    for (const char* name : {"a", "b\"q", "c"})
        rows.push_back(RowIn("/d", name));
    const RowSelection selected = {1, 1, 0};
    ExportOptions options;
    options.rows = ExportRowChoice::Selected;
    EXPECT_EQ(ExportListText(rows, selected, options).text.ToUtf8(), "/d/a\r\n/d/b\"q\r\n");
    options.rows = ExportRowChoice::Unselected;
    EXPECT_EQ(ExportListText(rows, selected, options).text.ToUtf8(), "/d/c\r\n");
    options.rows = ExportRowChoice::All;
    options.batchFile = true;
    const ExportText out = ExportListText(rows, selected, options);
    EXPECT_EQ(out.text.ToUtf8(), "start \"\" \"/d/a\"\r\nstart \"\" \"/d/c\"\r\n");
    ASSERT_EQ(out.refused.size(), 1u);
    EXPECT_EQ(out.refused[0].ToUtf8(), "/d/b\"q");
    options.rows = ExportRowChoice::Selected;
    EXPECT_EQ(ExportListText(rows, {0, 0, 0}, options).text.ToUtf8(), "") << "no row chosen: an empty text";
}

TEST(ListExport, AWriteIntoAFolderWithoutWriteAccessFails)
{
    TempDir dir;
    const std::filesystem::path locked = dir.path() / "locked";
    std::filesystem::create_directory(locked);
    ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
    const std::string path = (locked / "list.txt").string();
    {
        NoPermissionOverride asUser;
        EXPECT_NE(WriteExportFile(path, Text("x\r\n")), 0);
    }
    EXPECT_FALSE(std::filesystem::exists(path));
    ::chmod(locked.c_str(), 0755);
}
