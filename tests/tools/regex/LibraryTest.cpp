#include "core/text/TextSplit.h"
#include "tools/regex/ExpressionLibrary.h"
#include "tools/regex/HelpPages.h"
#include "tools/regex/SyntaxTable.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> Names(const std::vector<ClassicExpression>& items)
{
    std::vector<std::string> names;
    for (const ClassicExpression& item : items)
        names.push_back(item.name.ToUtf8());
    return names;
}

}  // namespace

TEST(RegexLibrary, FirstLoadWritesTheTemplateAndListsItThenTheBuiltInList)
{
    TempDir dir;
    const std::vector<ClassicExpression> items = LoadExpressionLibrary(dir.path().string());
    const std::string file = ReadFileBytes(dir / "自定义正则.txt");
    EXPECT_EQ(file, LibraryTemplate().bytes());
    const std::vector<Text> lines = SplitText(Text::FromBytes(file), Text("\r\n"));
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[3], Text());
    EXPECT_EQ(lines[4], Text("多表达式分隔符::<#zk#>"_t));
    EXPECT_NE(file.back(), '\n');
    EXPECT_NE(file.find("\xD5\xFD\xD4\xF2"), std::string::npos);  // 正则 in GBK

    ASSERT_EQ(items.size(), 1u + 16u + 37u);
    EXPECT_EQ(items[0].name, "【自定义正则】"_t);
    EXPECT_EQ(items[1].name, "多表达式分隔符"_t);
    EXPECT_EQ(items[1].expression, Text("<#zk#>"));
    EXPECT_EQ(items[4].expression, "<[\\s\\S]+?><#zk#>^[　 \\t]*$(\\r\\n|\\r|\\n)|^[ 　\\t]+|[ 　\\t]+$"_t);
    EXPECT_EQ(items[16].name, "非中文数字字母"_t);
    EXPECT_EQ(items[17].name, "【网页】"_t);
    EXPECT_EQ(items[17].expression, Text());
    EXPECT_EQ(items.back().name, "匹配非正浮点数(负浮点数 + 0)"_t);
    EXPECT_EQ(items.back().expression, Text("^(-([1-9]\\d*\\.\\d*|0\\.\\d*[1-9]\\d*))|0?\\.0+|0$"));
}

TEST(RegexLibrary, CommentAndBlankLinesCountOnlyWithTheirLineBreak)
{
    struct Case {
        const char* library;
        std::vector<std::string> userItems;  // between 【自定义正则】 and 【网页】
    };
    const Case cases[] = {
        {"a::1\r\n", {"a", ""}},  // a last line break adds one empty item
        {"a::1\r\n'comment", {"a", "'comment"}},
        {"'c\r\n \t\xE3\x80\x80\r\na::b::c", {"a"}},
        {"", {""}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> names = Names(ParseExpressionLibrary(Text::FromUtf8(c.library)));
        const auto web = std::find(names.begin(), names.end(), "【网页】");
        ASSERT_NE(web, names.end());
        EXPECT_EQ(std::vector<std::string>(names.begin() + 1, web), c.userItems) << c.library;
    }
    const std::vector<ClassicExpression> split = ParseExpressionLibrary(Text("a::b::c"));
    EXPECT_EQ(split[1].expression, Text("b"));
}

TEST(RegexLibrary, AnEditedLibraryIsReadAgainAndNotOverwritten)
{
    TempDir dir;
    WriteFileBytes(dir / "自定义正则.txt", Text("数字::\\d+"_t).bytes());
    const std::vector<ClassicExpression> items = LoadExpressionLibrary(dir.path().string());
    EXPECT_EQ(items[1].name, "数字"_t);
    EXPECT_EQ(items[1].expression, Text("\\d+"));
    EXPECT_EQ(ReadFileBytes(dir / "自定义正则.txt"), Text("数字::\\d+"_t).bytes());
}

TEST(RegexHelpPages, AreRewrittenWholeAtEveryRequest)
{
    TempDir dir;
    for (RegexHelpPage page : {RegexHelpPage::Primer, RegexHelpPage::Article}) {
        const std::filesystem::path path = dir / RegexHelpPageFileName(page);
        WriteFileBytes(path, std::string("stale"));
        EXPECT_EQ(WriteRegexHelpPage(page, dir.path().string()), path.string());
        EXPECT_EQ(ReadFileBytes(path), RegexHelpPageBytes(page));
    }
    const std::string primer = RegexHelpPageBytes(RegexHelpPage::Primer);
    EXPECT_EQ(primer.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_NE(primer.find("HTML 4.01 Transitional"), std::string::npos);
    EXPECT_NE(primer.find("charset=utf-8"), std::string::npos);
    const Text article = Text::FromBytes(RegexHelpPageBytes(RegexHelpPage::Article));
    EXPECT_TRUE(article.ToUtf8().starts_with("揭开正则表达式的神秘面纱\r\n"));
    EXPECT_NE(article.find(Text("\r\n")), Text::npos);
    EXPECT_EQ(WriteRegexHelpPage(RegexHelpPage::Primer, (dir / "missing").string()), "");
}

TEST(RegexSyntaxTable, HasSixtyThreeRowsOfWhichFiftySixStartSingleByte)
{
    const std::vector<SyntaxRow> rows = SyntaxTable();
    ASSERT_EQ(rows.size(), 63u);
    int singleByte = 0;
    for (const SyntaxRow& row : rows) {
        EXPECT_FALSE(row.note.empty());
        singleByte += row.expression.at(0) < 0x80 ? 1 : 0;
    }
    EXPECT_EQ(singleByte, 56);
    EXPECT_EQ(rows[9].expression, Text(" ^ "));
    EXPECT_EQ(rows[62].expression, Text("(?(name)yes)"));
    EXPECT_EQ(rows[5].note, "替换匹配到的全部，不打勾则只替换第一个匹配项。"_t);
}
