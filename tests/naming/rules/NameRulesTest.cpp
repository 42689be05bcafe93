// The rules of the name columns through the rename engine: tables of cases per rule.
#include "core/text/TextFiles.h"
#include "naming/rules/ClearCodeSets.h"
#include "naming/rules/ColumnRules.h"
#include "support/ExpandTestSupport.h"
#include "support/TempDir.h"
#include "tags/TagEngine.h"

#include <QDateTime>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>

namespace {

Text U(const char* utf8)
{
    return Text::FromUtf8(utf8);
}

class RuleTest : public ExpandTest {
protected:
    // The options and counters as a run sets them at its start.
    void Scope(int scope)
    {
        engine.SetRunOptions({.placeholdersOn = true, .nameScope = scope});
        engine.ResetNumberingCounters();
    }
    // A file row in /d.
    template <typename Settings>
    Text Run(const char* name, Settings& settings)
    {
        const Text n = U(name);
        return ApplyRule(engine, {Text("/d/") + n, Text("/d"), n, false, false}, settings).name;
    }
};

TEST_F(RuleTest, Replace)
{
    struct Case {
        const char* name;
        const char* find;
        const char* replacement;
        int64_t count;
        bool ignoreCase;
        const char* expected;
    };
    const Case cases[] = {
        {"abc.txt", "a|b", "b|x", -1, false, "xxc.txt"}, {"abc.txt", "a|b", "z", -1, false, "zc.txt"},
        {"aaaa.txt", "a", "b", 2, false, "bbaa.txt"},    {"ABC.txt", "a", "x", -1, true, "xBC.txt"},
        {"ABC.txt", "a", "x", -1, false, "ABC.txt"},     {"a.txt", "a", "[编号]", -1, false, "0001.txt"},
    };
    Scope(1);
    for (const Case& c : cases) {
        ReplaceRenameSettings s{.findText = U(c.find),
                                .replacement = U(c.replacement),
                                .count = c.count,
                                .ignoreCase = c.ignoreCase};
        EXPECT_EQ(Run(c.name, s).ToUtf8(), c.expected) << c.name << " " << c.find;
    }
    ReplaceRenameSettings regex{.findText = Text("(\\d+)"), .replacement = Text("[$1]"), .useRegex = true};
    regex.regex.Create(regex.findText, {.ignoreCase = false, .global = false});
    EXPECT_EQ(Run("a1b22.txt", regex), Text("a[1]b22.txt"));
    regex.regex.Create(regex.findText, {.ignoreCase = false, .global = true});
    EXPECT_EQ(Run("a1b22.txt", regex), Text("a[1]b[22].txt"));
    // A pattern that does not compile leaves the name and its extension alone.
    Scope(2);
    ReplaceRenameSettings bad{.findText = Text("(t"), .useRegex = true};
    EXPECT_FALSE(bad.regex.Create(bad.findText));
    EXPECT_EQ(Run("a.txt", bad), Text("a.txt"));
    // With the path option the result is the whole new path; an FTP row keeps to its name.
    Scope(1);
    ReplaceRenameSettings paths{.findText = Text("/d/"), .replacement = Text("/e/"), .replacePath = true};
    EXPECT_EQ(Run("a.txt", paths), Text("/e/a.txt"));
    EXPECT_EQ(
        ApplyRule(engine, {Text("ftp://h/d/a.txt"), Text("ftp://h/d"), Text("a.txt"), true, false}, paths)
            .name,
        Text("a.txt"));
}

TEST_F(RuleTest, Wildcard)
{
    struct Case {
        int scope;
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {3, "Artist - Title.mp3", "Title - Artist.mp3"},
        {1, "Artist - Title.mp3", "Artist - Title.mp3"},
        {3, "A - B - C.mp3", "C - A - B.mp3"},
        {3, "no match.txt", "no match.txt"},
    };
    // As the column's reader builds it from "* - *.mp3" and "*2 - *1.mp3".
    WildcardRenameSettings s{.pattern = Text("(.*) - (.*)\\.mp3"), .resultTemplate = Text("$2 - $1.mp3")};
    ASSERT_TRUE(s.regex.Create(s.pattern, {.global = false}));
    for (const Case& c : cases) {
        Scope(c.scope);
        EXPECT_EQ(Run(c.name, s).ToUtf8(), c.expected) << c.name;
    }
    WildcardRenameSettings plain{.pattern = Text("ab"), .resultTemplate = Text("X")};
    plain.regex.Create(plain.pattern, {.global = false});
    Scope(1);
    EXPECT_EQ(Run("cabab.txt", plain), Text("cXab.txt"));
    WildcardRenameSettings broken{.pattern = Text("a(")};
    EXPECT_EQ(Run("a.txt", broken), Text("a.txt"));
}

TEST_F(RuleTest, Delete)
{
    struct Case {
        const char* name;
        DeleteRenameSettings s;
        const char* expected;
    };
    const Case cases[] = {
        {"abcdef.txt", {.forward = true, .position = 3, .deleteLeft = true, .count = 1}, "acdef.txt"},
        {"abcdef.txt",
         {.forward = true, .position = 3, .deleteLeft = true, .includeText = true, .count = 1},
         "adef.txt"},
        {"abcdef.txt", {.forward = false, .position = 2, .includeText = true, .count = 1}, "abcd.txt"},
        {"abc-def.txt", {.forward = true, .byText = true, .text = Text("-"), .deleteLeft = true}, "-def.txt"},
        {"abc-def.txt",
         {.forward = true, .byText = true, .text = Text("-"), .deleteLeft = true, .includeText = true},
         "def.txt"},
        {"abcdef.txt", {.forward = true, .position = 3, .deleteLeft = true, .count = 5}, "cdef.txt"},
        {"abcdef.txt", {.forward = true, .position = 3, .count = 1, .replacement = Text("_")}, "abc_ef.txt"},
        {"a-b-c.txt", {.forward = false, .byText = true, .text = Text("-"), .includeText = true}, "a-b.txt"},
        {"aXbxc.txt",
         {.forward = false, .byText = true, .text = Text("X"), .includeText = true, .ignoreCase = true},
         "aXb.txt"},
        // The text is absent: the name stays and no number is drawn.
        {"abc.txt",
         {.forward = true, .byText = true, .text = Text("z"), .replacement = U("[编号]")},
         "abc.txt"},
        {"中文字.txt", {.forward = true, .position = 2, .deleteLeft = true, .includeText = true}, "字.txt"},
    };
    Scope(1);
    for (const Case& c : cases) {
        DeleteRenameSettings s = c.s;
        EXPECT_EQ(Run(c.name, s).ToUtf8(), c.expected) << c.name;
    }
    // The search is byte-wise: a text can match across two double-byte characters; the anchor is
    // the character in which the match begins. 中 is D6 D0 and 文 is CE C4: "D0 CE" matches.
    DeleteRenameSettings across{.forward = true,
                                .byText = true,
                                .text = Text::FromBytes("\xD0\xCE"),
                                .includeText = true,
                                .textStartsDoubleByte = true};
    Text name = U("a中文b");
    EXPECT_EQ(ApplyRule(engine, {Text("/d/") + name, Text("/d"), name, false, false}, across).name, U("a"));
}

TEST_F(RuleTest, Insert)
{
    struct Case {
        const char* name;
        InsertRenameSettings s;
        const char* expected;
    };
    const Case cases[] = {
        {"abc.t", {.forward = true, .position = 2, .text = Text("X")}, "aXbc.t"},
        {"abc.t", {.forward = false, .position = 1, .text = Text("X")}, "abXc.t"},
        {"abc.t", {.forward = false, .position = 0, .text = Text("X")}, "abcX.t"},
        {"abc.t", {.forward = true, .position = 4, .text = Text("X")}, "abcX.t"},
        {"abc.t", {.forward = true, .position = 10, .text = Text("X")}, "abcX.t"},
        {"abc.t", {.forward = true, .position = 10, .text = Text("X"), .skipOutOfRange = true}, "abc.t"},
        {"abc.t", {.forward = true, .position = -1, .text = Text("X")}, "Xabc.t"},
        {"abc.t", {.forward = true, .position = 0, .text = Text("X"), .skipOutOfRange = true}, "abc.t"},
        {"abcdef.t",
         {.forward = true,
          .position = 1,
          .text = Text("XY"),
          .forceLength = true,
          .byCharacters = true,
          .length = 5,
          .cutLeft = true},
         "bcdef.t"},
        {"abcdef.t",
         {.forward = true,
          .position = 1,
          .text = Text("XY"),
          .forceLength = true,
          .byCharacters = true,
          .length = 5},
         "XYabc.t"},
        // A byte length that ends inside a character keeps it whole.
        {"中文.t",
         {.forward = true, .position = 1, .text = Text("a"), .forceLength = true, .length = 2},
         "a中.t"},
        {"a.t", {.forward = true, .position = 1, .text = U("[编号]")}, "0001a.t"},
    };
    Scope(1);
    for (const Case& c : cases) {
        InsertRenameSettings s = c.s;
        EXPECT_EQ(Run(c.name, s).ToUtf8(), c.expected) << c.name << " " << c.s.position;
    }
    // Under scope 副名 a file without extension keeps its name when out of range.
    Scope(2);
    InsertRenameSettings skip{.forward = true, .position = 1, .text = Text("X"), .skipOutOfRange = true};
    EXPECT_EQ(Run("README", skip), Text("README"));
    InsertRenameSettings add{.forward = true, .position = 1, .text = Text("X")};
    EXPECT_EQ(ApplyRule(engine, {Text("/d/my.dir"), Text("/d"), Text("my.dir"), false, true}, add).name,
              Text("my.dir.X"));
}

TEST_F(RuleTest, ClearCharacterSets)
{
    Scope(1);
    const auto ticked = [](std::initializer_list<int> items) {
        std::vector<bool> list(kClearPresetCount);
        for (int i : items)
            list[static_cast<size_t>(i)] = true;
        return list;
    };
    struct Case {
        const char* name;
        ClearPanelChoice choice;
        const char* expected;
    };
    const Case cases[] = {
        {"a1b22c.txt", {.presetsOn = true, .presetTicked = ticked({4})}, "abc.txt"},
        {"我?AZaz09中.t", {.codesOn = true, .codes = Text("206210,63,65-90,48-57")}, "az中.t"},
        {"a中b.t", {.presetsOn = true, .presetTicked = ticked({0, 5})}, ".t"},
        {"a中b.t", {.presetsOn = true, .presetTicked = ticked({5})}, "ab.t"},
        {"a中b.t", {.presetsOn = true, .presetTicked = ticked({6})}, "ab.t"},
        {"x甲乙y.t", {.charactersOn = true, .characters = U("乙y")}, "x甲.t"},
        {"abc.t", {}, "abc.t"},
        // Presets are read only with their box ticked.
        {"a1.t", {.presetsOn = false, .presetTicked = ticked({4})}, "a1.t"},
        {"a1b.t", {.codesOn = true, .codes = Text("49-x")}, "a1b.t"},  // a bound that is no number reads 0
    };
    for (const Case& c : cases) {
        ClearRenameSettings s;
        AssembleClearSettings(c.choice, s);
        EXPECT_EQ(Run(c.name, s).ToUtf8(), c.expected) << c.name;
    }
    // A GBK character whose second byte is below 100 has a five-digit code and escapes the 汉字 range.
    EXPECT_EQ(CharacterCodeText(Text::FromBytes("\x81\x40")), Text("12964"));
    EXPECT_FALSE(CodeSetContains(Text("12964"), ClearPresetCodes(6)));
    EXPECT_EQ(ClearPresetNames().front(), U("半角字符"));
    EXPECT_EQ(ClearPresetNames().back(), U("形状符"));
    EXPECT_EQ(ClearPresetCodes(27), ClearPresetCodes(24));
}

TEST_F(RuleTest, Convert)
{
    struct Case {
        int scope;
        const char* name;
        ConvertRenameSettings s;
        const char* expected;
    };
    const Case cases[] = {
        {1,
         "中文abc.t",
         {.cutMode = CutType::Left, .cutCount = 3, .letterCase = LetterCase::Upper},
         "中文A.t"},
        {2, "report.txt", {.letterCase = LetterCase::Upper}, "report.TXT"},
        {1, "中国.t", {.pinyin = PinyinStyle::EachCapitalised, .pinyinSeparator = Text("-")}, "Zhong-Guo.t"},
        {1, "第12章.t", {.digits = DigitConversion::ToChineseNumerals}, "第十二章.t"},
        {1, "发展.t", {.script = ScriptConversion::ToTraditional}, "發展.t"},
        {3, "ＡＢ.ｔ", {.width = WidthConversion::ToHalf}, "AB.t"},
    };
    for (const Case& c : cases) {
        Scope(c.scope);
        ConvertRenameSettings s = c.s;
        EXPECT_EQ(Run(c.name, s).ToUtf8(), c.expected) << c.name;
    }
}

TEST_F(RuleTest, ListTakesNonEmptyLinesAndStopsAtTheEnd)
{
    Scope(1);
    ListRenameSettings s{.listFile = std::make_shared<LineFile>(Text("a\r\n\r\nb\r\n")),
                         .templateText = Text("?")};
    EXPECT_EQ(Run("x.txt", s), Text("a.txt"));
    EXPECT_EQ(Run("y.txt", s), Text("b.txt"));
    EXPECT_EQ(Run("z.txt", s), Text("z.txt"));  // used up: the name stays
    Scope(2);
    EXPECT_EQ(Run("z.txt", s), Text("z.txt"));  // and keeps its extension
    // A line holding a reference is expanded; the template puts the line in place of "?".
    Scope(1);
    ListRenameSettings refs{.listFile = std::make_shared<LineFile>(U("n[编号]")), .templateText = Text("?")};
    EXPECT_EQ(Run("x.txt", refs), Text("n0001.txt"));
    ListRenameSettings combined{.listFile = std::make_shared<LineFile>(Text("a")),
                                .templateText = Text("x?-?")};
    EXPECT_EQ(Run("x.txt", combined), Text("xa-a.txt"));
    ListRenameSettings asIs{.listFile = std::make_shared<LineFile>(U("[编号]"))};
    EXPECT_EQ(Run("x.txt", asIs), U("[编号].txt"));
    ListRenameSettings none{};
    EXPECT_EQ(Run("x.txt", none), Text("x.txt"));
}

TEST_F(RuleTest, TagsTimeAndContent)
{
    Scope(1);
    TempDir dir;
    const Text folder = Text::FromFsName(dir.path().string());
    const auto run = [&](const char* name, auto& settings) {
        return ApplyRule(engine, {folder + Text("/") + U(name), folder, U(name), false, false}, settings)
            .name;
    };
    WriteFileBytes(dir / "song.mp3", std::string(256, '\0'));
    TagRecord v2;
    v2.artist = Text("Band");
    v2.title = Text("Song");
    ASSERT_TRUE(TagEngine().WriteId3v2((dir / "song.mp3").string(), v2));
    TagRenameSettings tags{.templateText = U("<歌手> - <歌名>")};
    EXPECT_EQ(run("song.mp3", tags), Text("Band - Song.mp3"));
    WriteFileBytes(dir / "plain.mp3", "no tags");
    EXPECT_EQ(run("plain.mp3", tags), Text("plain.mp3"));  // nothing read: unchanged

    WriteFileBytes(dir / "t.txt", "x");
    const struct timespec times[2] = {{978307200, 0}, {978307200, 0}};
    ::utimensat(AT_FDCWD, (dir / "t.txt").c_str(), times, 0);
    ::chmod((dir / "t.txt").c_str(), 0444);
    const QDateTime modified = QDateTime::fromSecsSinceEpoch(978307200, Qt::LocalTime);
    TimeRenameSettings time{
        .templateText = U("<年><月><日>"), .padZeros = true, .timeSource = ItemTime::Modified};
    EXPECT_EQ(run("t.txt", time),
              Text::FromQString(modified.toString(QStringLiteral("yyyyMMdd"))) + Text(".txt"));
    EXPECT_EQ(run("missing.txt", time), Text("missing.txt"));

    WriteFileBytes(dir / "page.htm", "<html><title>The Title</title>");
    ExtractRenameSettings extract{.headText = Text("<title>"), .tailText = Text("</title>")};
    EXPECT_EQ(run("page.htm", extract), Text("The Title.htm"));
    extract.templateText = U("[编号] ?");
    EXPECT_EQ(run("page.htm", extract), Text("0001 The Title.htm"));
    ExtractRenameSettings regex{.mode = ExtractRenameSettings::Mode::Regex,
                                .pattern = Text("<title>(.*?)</title>"),
                                .subMatchIndex = 1};
    EXPECT_EQ(run("page.htm", regex), Text("The Title.htm"));
    ExtractRenameSettings broken{.mode = ExtractRenameSettings::Mode::Regex, .pattern = Text("(unclosed")};
    EXPECT_EQ(run("page.htm", broken), Text("page.htm"));
    EXPECT_EQ(run("gone.htm", extract), Text("gone.htm"));
    // A piece that yields nothing gives an empty main name, which the rename run leaves alone.
    ExtractRenameSettings nothing{.headText = Text("<h1>"), .tailText = Text("</h1>")};
    EXPECT_EQ(run("page.htm", nothing), Text(".htm"));
}

}  // namespace

// A rule that cannot name its row hands back the row's name and the exact problem the failure
// summary shows; the next row's result carries no problem of an earlier one.
TEST_F(RuleTest, ARuleThatCannotNameItsRowSaysWhyForThatRowOnly)
{
    Scope(1);
    TempDir dir;
    const Text folder = Text::FromFsName(dir.path().string());
    WriteFileBytes(dir / "plain.mp3", "no tags");
    const auto item = [&](const char* name) -> RuleItem {
        return {folder + Text("/") + U(name), folder, U(name), false, false};
    };
    WildcardRenameSettings wildcard{.pattern = Text("a(")};
    ReplaceRenameSettings replace{.findText = Text("(x"), .useRegex = true};
    ReplaceRenameSettings wholePath{.findText = Text("(x"), .replacePath = true, .useRegex = true};
    ListRenameSettings usedUp{};
    ExtractRenameSettings unreadable{.headText = Text("<")};
    ExtractRenameSettings badPattern{.mode = ExtractRenameSettings::Mode::Regex,
                                     .pattern = Text("(unclosed")};
    WriteFileBytes(dir / "page.htm", "<title>x</title>");
    TagRenameSettings tags{.templateText = U("<歌手>")};
    TimeRenameSettings time{.templateText = Text("x"), .timeSource = ItemTime::Modified};
    ReplaceRenameSettings works{.findText = Text("a"), .replacement = Text("b")};

    const struct {
        RuleResult result;
        const char* name;
        const char* problem;
    } cases[] = {
        {ApplyRule(engine, item("a.txt"), wildcard), "a.txt", "通配表达式有误，名称未改：a("},
        {ApplyRule(engine, item("a.txt"), replace), "a.txt", "正则表达式有误，名称未改：(x"},
        {ApplyRule(engine, item("a.txt"), wholePath), "", "正则表达式有误，名称未改：(x"},
        {ApplyRule(engine, item("a.txt"), usedUp), "a.txt", "名称列表已用完或无法读取，其余名称未改"},
        {ApplyRule(engine, item("gone.htm"), unreadable), "gone.htm", "无法读取文件内容，名称未改：gone.htm"},
        {ApplyRule(engine, item("page.htm"), badPattern), "page.htm", "正则表达式有误，名称未改：(unclosed"},
        {ApplyRule(engine, item("plain.mp3"), tags), "plain.mp3", "未能读到曲目标签，名称未改：plain.mp3"},
        {ApplyRule(engine, item("gone.txt"), time), "gone.txt", "无法读取文件时间，名称未改：gone.txt"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.result.name, U(c.name)) << c.problem;
        ASSERT_TRUE(c.result.problem) << c.problem;
        EXPECT_EQ(*c.result.problem, U(c.problem));
        const RuleResult next = ApplyRule(engine, item("a.txt"), works);
        EXPECT_EQ(next.name, Text("b.txt"));
        EXPECT_FALSE(next.problem) << "after: " << c.problem;
    }
}
