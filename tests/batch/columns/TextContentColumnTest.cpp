// The column 文本 on real files in every encoding it keeps.

#include "batch/columns/TextContentSettings.h"
#include "batch/run/RunBatch.h"
#include "batch/undo/UndoEngine.h"
#include "core/text/TextDecoders.h"
#include "support/BatchTestKit.h"
#include "support/Concatenated.h"
#include "support/ItemFacts.h"
#include "support/OnOneCore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <optional>

using namespace batchtest;
namespace fs = std::filesystem;

namespace {

struct Coding {
    const char* name;
    const char* charset;  // iconv's name
    std::string mark;     // the byte-order mark the file starts with
};

const Coding kCodings[] = {
    {"utf8-bom.txt", "UTF-8", "\xEF\xBB\xBF"},
    {"utf8.txt", "UTF-8", ""},
    {"utf16le.txt", "UTF-16LE", "\xFF\xFE"},
    {"utf16be.txt", "UTF-16BE", "\xFE\xFF"},
    {"gbk.txt", "GBK", ""},
};

// The file's bytes for UTF-8 text in its coding.
std::string Encoded(const Coding& coding, const std::string& utf8)
{
    return coding.mark + ConvertCharset(utf8, "UTF-8", coding.charset);
}

const char* const kOriginal = "头<title>旧标题</title>尾\r\n第二行 12321 和 12321\r\n末行";

class TextContentColumnTest : public testing::Test {
protected:
    void SetUp() override
    {
        WriteOriginals();
        for (const Coding& coding : kCodings)
            AddRows(list, dir.path(), {coding.name});
    }

    void WriteOriginals()
    {
        for (const Coding& coding : kCodings)
            Write(dir / coding.name, Encoded(coding, kOriginal));
    }

    void Execute(const TextContentSettings& settings)
    {
        BatchRequest request;
        request.settings = settings;
        RunBatch(hosts.services, request, list, BatchMode::Execute);
    }

    TempDir dir;
    RecordingHosts hosts;
    MemoryFileList list;
};

}  // namespace

TEST_F(TextContentColumnTest, EveryEditKeepsEachFilesEncodingAndMarkAndUndoGivesBackEveryByte)
{
    using S = TextContentSettings;
    struct Case {
        const char* what;
        S settings;
        const char* expected;
    };
    const Case cases[] = {
        {"markers",
         S{.mode = S::Mode::Markers,
           .ignoreCase = true,
           .headMarker = Text("<TITLE>"),
           .tailMarker = Text("</title>"),
           .insertTemplate = "新标题"_t},
         "头<title>新标题</title>尾\r\n第二行 12321 和 12321\r\n末行"},
        {"line start",
         S{.mode = S::Mode::Position,
           .insertTemplate = "插入"_t,
           .positionType = S::PositionType::LineStart,
           .position = 2},
         "头<title>旧标题</title>尾\r\n插入第二行 12321 和 12321\r\n末行"},
        {"line end",
         S{.mode = S::Mode::Position,
           .insertTemplate = Text("!"),
           .positionType = S::PositionType::LineEnd,
           .position = 1},
         "头<title>旧标题</title>尾!\r\n第二行 12321 和 12321\r\n末行"},
        {"before character",
         S{.mode = S::Mode::Position,
           .insertTemplate = Text("|"),
           .positionType = S::PositionType::BeforeCharacter,
           .position = 3},
         "头<|title>旧标题</title>尾\r\n第二行 12321 和 12321\r\n末行"},
        {"after second",
         S{.mode = S::Mode::Position,
           .insertTemplate = Text("+"),
           .positionType = S::PositionType::AfterText,
           .position = 2,
           .locateText = Text("12321")},
         "头<title>旧标题</title>尾\r\n第二行 12321 和 12321+\r\n末行"},
        {"replace once",
         S{.mode = S::Mode::Replace,
           .matchText = Text("12321"),
           .replaceTemplate = "替换"_t,
           .replaceCount = 1},
         "头<title>旧标题</title>尾\r\n第二行 替换 和 12321\r\n末行"},
        {"replace by pattern",
         S{.mode = S::Mode::Replace,
           .matchText = Text("\\d+"),
           .replaceTemplate = "数"_t,
           .useRegex = true,
           .global = true},
         "头<title>旧标题</title>尾\r\n第二行 数 和 数\r\n末行"},
        {"convert", S{.mode = S::Mode::Convert, .conversions = {.letterCase = LetterCase::Upper}},
         "头<TITLE>旧标题</TITLE>尾\r\n第二行 12321 和 12321\r\n末行"},
    };
    for (const Case& c : cases) {
        WriteOriginals();
        const auto before = TreePicture(dir.path());
        Execute(c.settings);
        for (int row = 0; row < list.RowCount(); ++row)
            EXPECT_EQ(list.CellText(row, kColumnPreview), "√"_t) << c.what << " " << kCodings[row].name;
        for (const Coding& coding : kCodings)
            EXPECT_EQ(Read(dir / coding.name), Encoded(coding, c.expected)) << c.what << " " << coding.name;
        MemoryFileList undone;
        ASSERT_TRUE(UndoBatchRun(hosts.services, 0, undone));
        EXPECT_EQ(TreePicture(dir.path()), before) << c.what;
    }
    EXPECT_TRUE(hosts.summaries.empty());
}

TEST_F(TextContentColumnTest, ConvertingToAnotherEncodingWritesItsMark)
{
    using S = TextContentSettings;
    Execute(S{.mode = S::Mode::Convert, .targetEncoding = S::TargetEncoding::ToUtf16Le});
    for (const Coding& coding : kCodings)
        EXPECT_EQ(Read(dir / coding.name), Encoded(kCodings[2], kOriginal)) << coding.name;
    Execute(S{.mode = S::Mode::Convert, .targetEncoding = S::TargetEncoding::ToAnsi});
    EXPECT_EQ(Read(dir / "utf8-bom.txt"), Encoded(kCodings[4], kOriginal)) << "no mark, GBK bytes";
}

TEST_F(TextContentColumnTest, ACharacterTheEncodingCannotHoldFailsTheRowAndLeavesItsBytes)
{
    using S = TextContentSettings;
    const auto before = TreePicture(dir.path());
    Execute(S{.mode = S::Mode::Replace, .matchText = Text("12321"), .replaceTemplate = "ß"_t});
    EXPECT_EQ(list.CellText(4, kColumnPreview), "×"_t) << "GBK has no ß";
    EXPECT_EQ(Read(dir / "gbk.txt"), before.at("gbk.txt"));
    EXPECT_EQ(list.CellText(0, kColumnPreview), "√"_t) << "UTF-8 has";
    ASSERT_EQ(hosts.summaries.size(), 1u);
    EXPECT_NE(hosts.summaries[0].body.ToUtf8().find("gbk.txt（"), std::string::npos);
}

TEST_F(TextContentColumnTest, NothingFoundLeavesTheFileAloneAndFailuresAreLinesOfTheSummary)
{
    using S = TextContentSettings;
    Write(dir / "nul.txt", std::string("a\0b", 3));
    AddRows(list, dir.path(), {"nul.txt"});
    const auto before = TreePicture(dir.path());
    Execute(S{.mode = S::Mode::Markers,
              .headMarker = Text("<none>"),
              .tailMarker = Text("</none>"),
              .insertTemplate = Text("x")});
    EXPECT_EQ(TreePicture(dir.path()), before);
    EXPECT_EQ(list.CellText(0, kColumnPreview), Text()) << "a missing marker: left alone, not done";
    EXPECT_EQ(list.CellText(5, kColumnPreview), "×"_t) << "a NUL would not come back";

    Execute(S{.mode = S::Mode::Position,
              .insertTemplate = Text("x"),
              .positionType = S::PositionType::BeforeText,
              .position = 3,
              .locateText = Text("12321")});
    EXPECT_EQ(TreePicture(dir.path()), before);
    EXPECT_EQ(list.CellText(0, kColumnPreview), "×"_t) << "only two occurrences";
    ASSERT_EQ(hosts.summaries.size(), 2u);
    EXPECT_NE(hosts.summaries[1].body.ToUtf8().find("utf8.txt（找不到指定的位置）"), std::string::npos);
    EXPECT_TRUE(hosts.services.History().Empty());
}

TEST_F(TextContentColumnTest, APlainReplacementWritesEachFileInTheFormItWasRead)
{
    using S = TextContentSettings;
    struct Case {
        const char* name;
        std::string before;
        std::string after;
    };
    const std::string gbkWord = ConvertCharset("替换", "UTF-8", "GBK");
    const Case cases[] = {
        {"ascii.txt", "a 12321 b", "a " + gbkWord + " b"},  // no mark, nothing above ASCII: GBK
        {"marked-ascii.txt",
         "\xEF\xBB\xBF"
         "a 12321",
         "\xEF\xBB\xBF"
         "a 替换"},
        {"nul.txt", std::string("中 12321\0尾", 13), std::string("中 替换\0尾", 14)},
        {"two.txt", "12321 和 12321", "替换 和 替换"},
    };
    MemoryFileList files;
    for (const Case& c : cases) {
        Write(dir / c.name, c.before);
        AddRows(files, dir.path(), {c.name});
    }
    BatchRequest request;
    request.settings = S{.mode = S::Mode::Replace, .matchText = Text("12321"), .replaceTemplate = "替换"_t};
    RunBatch(hosts.services, request, files, BatchMode::Execute);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(Read(dir / cases[i].name), cases[i].after) << cases[i].name;
        EXPECT_EQ(files.CellText(static_cast<int>(i), kColumnPreview), "√"_t) << cases[i].name;
    }
    MemoryFileList undone;
    ASSERT_TRUE(UndoBatchRun(hosts.services, 0, undone));
    for (const Case& c : cases)
        EXPECT_EQ(Read(dir / c.name), c.before) << c.name;
}

TEST_F(TextContentColumnTest, AReadOnlyFileFailsOnlyWhenTheEditWouldChangeIt)
{
    using S = TextContentSettings;
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read;
    fs::permissions(dir / "utf8.txt", readOnly);
    const auto before = TreePicture(dir.path());

    Execute(S{.mode = S::Mode::Replace, .matchText = Text("absent"), .replaceTemplate = Text("x")});
    EXPECT_EQ(list.CellText(1, kColumnPreview), Text()) << "nothing to write: left alone, not ×";
    EXPECT_TRUE(hosts.summaries.empty());

    Execute(S{.mode = S::Mode::Replace, .matchText = Text("12321"), .replaceTemplate = Text("x")});
    EXPECT_EQ(list.CellText(1, kColumnPreview), "×"_t);
    EXPECT_EQ(list.CellText(0, kColumnPreview), "√"_t);
    EXPECT_EQ(Read(dir / "utf8.txt"), before.at("utf8.txt"));
    EXPECT_EQ(fs::status(dir / "utf8.txt").permissions(), readOnly);
    EXPECT_EQ(TreePicture(dir.path()).size(), before.size()) << "no new file is left beside it";
    ASSERT_EQ(hosts.summaries.size(), 1u);
    EXPECT_NE(hosts.summaries[0].body.ToUtf8().find("utf8.txt（没有权限）"), std::string::npos);
}

TEST_F(TextContentColumnTest, AWholeLargeFileIsKeptAndNoTerminatorIsAdded)
{
    using S = TextContentSettings;
    const std::string big = std::string(600'000, 'a') + "tail 12321";
    Write(dir / "big.txt", big);
    MemoryFileList one;
    AddRows(one, dir.path(), {"big.txt"});
    BatchRequest request;
    request.settings = S{
        .mode = S::Mode::Replace, .matchText = Text("\\d+$"), .replaceTemplate = Text("N"), .useRegex = true};
    RunBatch(hosts.services, request, one, BatchMode::Execute);
    EXPECT_EQ(Read(dir / "big.txt"), std::string(600'000, 'a') + "tail N");
}

TEST_F(TextContentColumnTest, APreviewChangesNothing)
{
    using S = TextContentSettings;
    const auto before = TreePicture(dir.path());
    BatchRequest request;
    request.settings = S{.mode = S::Mode::Replace, .matchText = Text("12321"), .replaceTemplate = Text("x")};
    RunBatch(hosts.services, request, list, BatchMode::Preview);
    RunBatch(hosts.services, request, list, BatchMode::AutoPreview);
    EXPECT_EQ(TreePicture(dir.path()), before);
}

// Short texts go by the reading rule: GBK whose UTF-8 reading is implausible (未知 reads "δ֪") is
// GBK, short genuine UTF-8 is UTF-8, and a text the rule leaves open (为 shell in GBK reads
// "Ϊ shell"; a text of one or two characters) is rewritten only when both readings give the same
// new file; otherwise the row fails with the reason and the file keeps its bytes. The run reads
// the whole file: a sign last of all is no cut.
TEST(TextContentColumnGuess, ShortTextsGoByTheReadingRuleAndAnOpenOneIsNotRewrittenOnAGuess)
{
    using S = TextContentSettings;
    const std::string gbkUnknown = "\xCE\xB4\xD6\xAA";  // 未知 in GBK
    const std::string open = "\xCE\xAA shell";          // 为 shell in GBK
    const std::string toUtf16 = "\xFF\xFE";
    const S convertToUtf16{.mode = S::Mode::Convert, .targetEncoding = S::TargetEncoding::ToUtf16Le};
    const S toUtf8Signed{.mode = S::Mode::Convert, .targetEncoding = S::TargetEncoding::ToUtf8Signed};
    const std::string traditional = "\xD2\x95\xD3\x8D";  // 視訊 in GBK
    const std::string traditionalWords = ConvertCharset("視訊設定：開啟", "UTF-8", "GB18030");
    const std::string licence =
        "Copyright © 2024 The Authors.\n\nPermission is hereby granted, free of charge, to any "
        "person obtaining a copy of this software and associated documentation files, to "
        "deal in the Software without restriction.\n";
    const std::string italian =
        "Il file di configurazione non esiste, quindi il programma usa i valori predefiniti. "
        "Questo è normale alla prima esecuzione: il file viene creato quando si salvano le "
        "impostazioni.\n";
    const std::string prices =
        "The price list was updated this morning. Every item keeps its number, and the shipping "
        "costs are shown beside each one, so that nothing has to be looked up twice. Orders that "
        "arrive before noon leave on the same day; the small parcel costs";
    const std::string listed = "- 叶\n- 叶\n- 叶\n"_t.bytes();
    struct Case {
        const char* name;
        S settings;
        std::string before;
        std::string after;  // the bytes after the run; `before` when the row fails
        const char* mark;
    };
    const Case cases[] = {
        {"GBK to UTF-16", convertToUtf16, gbkUnknown,
         toUtf16 + ConvertCharset(gbkUnknown, "GB18030", "UTF-16LE"), "√"},
        {"GBK, Chinese inserted", S{.mode = S::Mode::Position, .insertTemplate = "中"_t}, gbkUnknown,
         "\xD6\xD0" + gbkUnknown, "√"},
        {"open, to UTF-16", convertToUtf16, open, open, "×"},
        {"open, to UTF-8 with a mark",
         S{.mode = S::Mode::Convert, .targetEncoding = S::TargetEncoding::ToUtf8Signed}, open, open, "×"},
        {"open, Chinese inserted", S{.mode = S::Mode::Position, .insertTemplate = "中"_t}, open, open, "×"},
        {"open, ASCII inserted", S{.mode = S::Mode::Position, .insertTemplate = Text("x")}, open, "x" + open,
         "√"},
        {"12 bytes of UTF-8 to UTF-16", convertToUtf16, "中文内容",
         toUtf16 + ConvertCharset("中文内容", "UTF-8", "UTF-16LE"), "√"},
        {"a greeting to UTF-16", convertToUtf16, "你好\n",
         toUtf16 + ConvertCharset("你好\n", "UTF-8", "UTF-16LE"), "√"},
        {"a name replaced", S{.mode = S::Mode::Replace, .matchText = "张三"_t, .replaceTemplate = "李四"_t},
         "名称=张三\n年龄=30\n", "名称=李四\n年龄=30\n", "√"},
        // Traditional characters in GBK (視訊 reads "ҕӍ" as UTF-8) are not taken for UTF-8: no mark
        // goes in front of GBK bytes, no UTF-8 into a GBK file.
        {"traditional GBK to UTF-8 with a mark", toUtf8Signed, traditional, traditional, "×"},
        {"traditional GBK, Chinese inserted", S{.mode = S::Mode::Position, .insertTemplate = "中"_t},
         traditional, traditional, "×"},
        {"traditional GBK to UTF-16", convertToUtf16, traditionalWords,
         toUtf16 + ConvertCharset(traditionalWords, "GB18030", "UTF-16LE"), "√"},
        // GBK whose UTF-8 reading is a word of ASCII letters and one accented letter, or of two
        // accented letters (毛毛 reads "ëë"), is not certain: no mark goes in front of its bytes.
        {"GBK 毛毛 to UTF-8 with a mark", toUtf8Signed, "毛毛"_t.bytes(), "毛毛"_t.bytes(), "×"},
        {"GBK %qD没 to UTF-8 with a mark", toUtf8Signed, "%qD没"_t.bytes(), "%qD没"_t.bytes(), "×"},
        {"GBK Ad-Hoc模 to UTF-8 with a mark", toUtf8Signed, "Ad-Hoc模"_t.bytes(), "Ad-Hoc模"_t.bytes(), "×"},
        {"a German word to UTF-8 with a mark", toUtf8Signed, "Höhe der Zeile", "\xEF\xBB\xBFHöhe der Zeile",
         "√"},
        // A lone sign in a line of ASCII, a lone è in Italian: UTF-8.
        {"a licence's ©, to UTF-8 with a mark", toUtf8Signed, licence, "\xEF\xBB\xBF" + licence, "√"},
        // A short line whose ASCII holds a long word of prose: the ASCII of Chinese text is names,
        // options and abbreviations, so "Copyright" beside © is UTF-8 (漏 is everyday Chinese).
        {"a short copyright line, to UTF-8 with a mark", toUtf8Signed, "Copyright \xC2\xA9 2001\n",
         "\xEF\xBB\xBF"
         "Copyright \xC2\xA9 2001\n",
         "√"},
        // A sign stands amid ASCII in European text far more often than a Chinese character does:
        // a copyright line of a year and a name is UTF-8 without a word of prose.
        {"a copyright line of a year and a name, to UTF-8 with a mark", toUtf8Signed,
         "\xC2\xA9 2019 Anna Berg\n", "\xEF\xBB\xBF\xC2\xA9 2019 Anna Berg\n", "√"},
        // A whole file's end is no cut: a sign last of all, with no line end, stands amid ASCII.
        {"a price last of all, to UTF-8 with a mark", toUtf8Signed, prices + " \xC2\xA3",
         "\xEF\xBB\xBF" + prices + " \xC2\xA3", "√"},
        {"a fraction last of all, to UTF-8 with a mark", toUtf8Signed, prices + " 1\xC2\xBD",
         "\xEF\xBB\xBF" + prices + " 1\xC2\xBD", "√"},
        // Short GBK texts whose UTF-8 reading is a letter, a word of two letters, or one letter
        // again and again amid ASCII are not converted on a guess: 猫 reads "è", 猫猫 "èè", a list
        // of 叶 "- Ҷ" line after line.
        {"GBK 猫 to UTF-8 with a mark", toUtf8Signed, "猫"_t.bytes(), "猫"_t.bytes(), "×"},
        {"GBK 猫猫 and a line end to UTF-8 with a mark", toUtf8Signed, "猫猫\n"_t.bytes(), "猫猫\n"_t.bytes(),
         "×"},
        {"GBK, one character in a list, to UTF-8 with a mark", toUtf8Signed, listed, listed, "×"},
        {"an Italian è, Chinese inserted", S{.mode = S::Mode::Position, .insertTemplate = "中"_t}, italian,
         "中" + italian, "√"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        RecordingHosts hosts;
        MemoryFileList list;
        Write(dir / "a.txt", c.before);
        AddRows(list, dir.path(), {"a.txt"});
        BatchRequest request;
        request.settings = c.settings;
        RunBatch(hosts.services, request, list, BatchMode::Execute);
        EXPECT_EQ(Read(dir / "a.txt"), c.after);
        EXPECT_EQ(list.CellText(0, kColumnPreview), Text::FromUtf8(c.mark));
        if (std::string_view(c.mark) == "×") {
            ASSERT_EQ(hosts.summaries.size(), 1u);
            EXPECT_NE(hosts.summaries[0].body.ToUtf8().find("a.txt（分不清文件是 UTF-8 还是 GBK 编码）"),
                      std::string::npos)
                << hosts.summaries[0].body.ToUtf8();
        }
    }
}

// Files are rewritten side by side, yet rows that name one file (listed twice, two hard links, a
// symbolic link and its target) end as if done one after the other: no change is lost and no row
// fails, and undo gives every byte and link back. The same on a single core, where the run's own
// thread rewrites and restores every file in turn.
TEST(TextContentRowsOfOneFile, EndAsIfDoneOneAfterTheOther)
{
    for (const bool oneCore : {false, true}) {
        SCOPED_TRACE(oneCore ? "on one core" : "on the cores the test may use");
        std::optional<OnOneCore> pinned;
        if (oneCore) {
            pinned.emplace();
            ASSERT_TRUE(pinned->pinned());
        }
        TempDir dir;
        RecordingHosts hosts;
        MemoryFileList list;
        std::vector<std::string> rows;
        for (int pair = 0; pair < 20; ++pair) {
            const std::string a = Concatenated("f", std::to_string(2 * pair), ".txt");
            const std::string b = Concatenated("f", std::to_string(2 * pair + 1), ".txt");
            Write(dir / a, "x");
            Write(dir / b, "x");
            rows.insert(rows.end(), {a, b, a, b});
        }
        Write(dir / "h.txt", "x");
        fs::create_hard_link(dir / "h.txt", dir / "h2.txt");
        Write(dir / "t.txt", "x");
        fs::create_symlink("t.txt", dir / "l.txt");
        rows.insert(rows.end(), {"h.txt", "h2.txt", "h.txt", "l.txt", "t.txt"});
        AddRows(list, dir.path(), rows);
        const auto before = TreePicture(dir.path());

        using S = TextContentSettings;
        BatchRequest request;
        request.settings = S{.mode = S::Mode::Position,
                             .insertTemplate = Text("+"),
                             .positionType = S::PositionType::LineEnd,
                             .position = 1};
        RunBatch(hosts.services, request, list, BatchMode::Execute);

        EXPECT_TRUE(hosts.summaries.empty()) << hosts.summaries.front().body.ToUtf8();
        for (int row = 0; row < list.RowCount(); ++row)
            EXPECT_EQ(list.CellText(row, kColumnPreview), "√"_t) << rows[static_cast<std::size_t>(row)];
        for (int i = 0; i < 40; ++i)
            EXPECT_EQ(Read(dir / Concatenated("f", std::to_string(i), ".txt")), "x++") << i;
        EXPECT_EQ(Read(dir / "h.txt"), "x+++");
        EXPECT_EQ(fs::hard_link_count(dir / "h2.txt"), 2u);
        EXPECT_EQ(Read(dir / "t.txt"), "x++");
        EXPECT_TRUE(fs::is_symlink(dir / "l.txt"));

        MemoryFileList undone;
        ASSERT_TRUE(UndoBatchRun(hosts.services, 0, undone));
        EXPECT_TRUE(hosts.summaries.empty()) << hosts.summaries.front().body.ToUtf8();
        EXPECT_EQ(TreePicture(dir.path()), before);
        EXPECT_EQ(fs::hard_link_count(dir / "h2.txt"), 2u);
    }
}
