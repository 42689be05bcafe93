// The text reader's pages, captions and boxes, and the choice of previewer by extension.

#include "shell/preview/PreviewKind.h"
#include "shell/preview/TextHead.h"
#include "shell/preview/TextPaging.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

TEST(TextPaging, PagesAreCharactersOverBlockSizePlusOne)
{
    struct Case {
        int64_t characters, blockSize, pages;
    };
    for (const Case& c : {Case{12000, 5000, 3}, Case{10000, 5000, 3}, Case{0, 5000, 1}, Case{4999, 5000, 1},
                          Case{5000, 5000, 2}})
        EXPECT_EQ(TextPageCount(c.characters, c.blockSize), c.pages) << c.characters << " / " << c.blockSize;
    EXPECT_EQ(KeepPageInRange(5, 3), 1) << "a page that no longer exists gives page 1";
    EXPECT_EQ(KeepPageInRange(2, 3), 2);
    EXPECT_EQ(KeepPageInRange(0, 3), 1);
}

TEST(TextPaging, APageHoldsBlockSizeCharactersCountingDoubleByteAndCrLfAsOne)
{
    // 4 characters per unit: "中", "a", CR LF, "文".
    Text text;
    for (int i = 0; i < 3; ++i)
        text += "中a\r\n文"_t;
    EXPECT_EQ(TextPage(text, 1, 5, {}), "中a\r\n文中"_t);
    EXPECT_EQ(TextPage(text, 2, 5, {}), "a\r\n文中a"_t);
    EXPECT_EQ(TextPage(text, 3, 5, {}), "\r\n文"_t) << "characters 11 and 12, the rest of the text";
    EXPECT_EQ(TextPage(text, 4, 5, {}), Text());
}

TEST(TextPaging, BlankLineRunsCollapseInThreePasses)
{
    const auto breaks = [](int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += "\r\n";
        return Text::FromBytes("a" + s + "b");
    };
    EXPECT_EQ(CollapseBlankLines(breaks(8)), breaks(1));
    EXPECT_EQ(CollapseBlankLines(breaks(9)), breaks(2));
    EXPECT_EQ(CollapseBlankLines(breaks(10)), breaks(2));
    EXPECT_EQ(CollapseBlankLines(breaks(1)), breaks(1));
    EXPECT_EQ(TextPage(breaks(8), 1, 100, {true, 0}), breaks(1));
}

TEST(TextPaging, CaptionNamesFileLabelAndCount)
{
    EXPECT_EQ(TextReaderCaption("x.txt"_t, "(UTF-8 签名)"_t, 12000),
              "文本阅览器 - x.txt(UTF-8 签名) - 12000 个字符"_t);
    EXPECT_EQ(TextReaderCaption("a.txt"_t, Text(), 0), "文本阅览器 - a.txt - 0 个字符"_t);
    EXPECT_EQ(TextReaderCaption(Text(), Text(), 0), "文本阅览器 - 请选择一个文本文件阅览"_t);
}

TEST(TextPaging, NumberPairsReadAsTheBoxesShowThem)
{
    EXPECT_EQ(NumberPairText(2, 3), Text("2:3"));
    EXPECT_FALSE(ParseNumberPair(Text("23")));
    const auto pair = ParseNumberPair(Text("7:3:1"));
    ASSERT_TRUE(pair);
    EXPECT_EQ(pair->left, 7);
    EXPECT_EQ(pair->right, 3) << "split at the first colon";
    const auto empty = ParseNumberPair(Text(":"));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->left, 0);
    EXPECT_EQ(LeadingNumber(Text("99999999999999999999999")), 999999999999999999) << "no overflow";
}

TEST(TextHead, ReadsABoundedHeadAndLabelsByteOrderMarks)
{
    TempDir dir;
    WriteFileBytes(dir / "u.txt", "\xEF\xBB\xBF" + std::string(100, 'a'));
    const TextHead head = ReadTextHead((dir / "u.txt").string(), "u.txt"_t, 53);
    EXPECT_EQ(head.encodingLabel, "(UTF-8 签名)"_t);
    EXPECT_EQ(head.characterCount, 50) << "53 bytes read, the mark not counted";

    const TextHead missing = ReadTextHead((dir / "none.txt").string(), "none.txt"_t);
    EXPECT_TRUE(missing.text.empty());
    EXPECT_EQ(missing.characterCount, 0);
}

// A UTF-8 file without a mark, with four-byte characters, read whole and as a head that ends
// inside a character.
TEST(TextHead, ReadsUtf8WithoutMarkAlsoWhenTheHeadCutsACharacter)
{
    TempDir dir;
    const std::string utf8 = "\xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x98\x80\xF0\xA0\x80\x80";  // 中文 😀𠀀
    WriteFileBytes(dir / "u.txt", utf8);
    const TextHead whole = ReadTextHead((dir / "u.txt").string(), "u.txt"_t);
    EXPECT_EQ(whole.text, "中文 😀𠀀"_t);
    EXPECT_EQ(whole.encodingLabel, "(UTF-8)"_t);
    const TextHead head = ReadTextHead((dir / "u.txt").string(), "u.txt"_t, 13);
    EXPECT_EQ(head.text, "中文 😀"_t) << "the cut 𠀀 is left out";
    EXPECT_EQ(head.encodingLabel, "(UTF-8)"_t);
}

// A head that ends inside a character, in each encoding a head is read in: the cut character is
// left out, never shown as a broken one.
TEST(TextHead, AHeadCutInsideACharacterLeavesItOut)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::int64_t headBytes;
        Text shown;
    };
    const std::string gbk = "\xD6\xD0\xCE\xC4";                 // 中文
    const std::string gb4 = "\x95\x32\x82\x36";                 // 𠀀 in GB18030's four bytes
    const std::string le = "\xFF\xFE\x2D\x4E\x3D\xD8\x38\xDF";  // 中🌸
    const std::string be = "\xFE\xFF\x4E\x2D\xD8\x3D\xDF\x38";
    const Case cases[] = {
        {"UTF-8 signed, cut after a lead byte", "\xEF\xBB\xBF\xE4\xB8\xAD\xE6\x96\x87", 7, "中"_t},
        {"UTF-16LE, cut inside a unit", le, 5, "中"_t},
        {"UTF-16LE, cut between the halves of a pair", le, 6, "中"_t},
        {"UTF-16BE, cut between the halves of a pair", be, 6, "中"_t},
        {"GB18030, cut after a lead byte", "a " + gbk, 5, "a 中"_t},
        {"GB18030, cut inside a four-byte character", "a " + gbk + gb4, 8, "a 中文"_t},
        {"GB18030, cut three bytes into one", "a " + gbk + gb4, 9, "a 中文"_t},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        WriteFileBytes(dir / "t.txt", c.bytes + std::string(10, 'x'));
        const TextHead head = ReadTextHead((dir / "t.txt").string(), "t.txt"_t, c.headBytes);
        EXPECT_EQ(head.text.ToUtf8(), c.shown.ToUtf8());
    }
}

// Without a mark, the reader shows UTF-8 only where the reading rule is certain: bytes it leaves
// open (GBK 一 reads "һ", 視訊 "ҕӍ") are shown as plain text, unlabelled, as they are.
TEST(TextHead, ATextTheReadingRuleLeavesOpenIsShownAsPlainText)
{
    struct Case {
        std::string bytes;
        Text text;
        Text label;
    };
    const Case cases[] = {
        {"一"_t.bytes(), "一"_t, Text()},        {"視訊"_t.bytes(), "視訊"_t, Text()},
        {"毛毛"_t.bytes(), "毛毛"_t, Text()},    {"Höhe der Zeile", "Höhe der Zeile"_t, "(UTF-8)"_t},
        {"中文内容", "中文内容"_t, "(UTF-8)"_t},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        WriteFileBytes(dir / "t.txt", c.bytes);
        const TextHead head = ReadTextHead((dir / "t.txt").string(), "t.txt"_t);
        EXPECT_EQ(head.text, c.text);
        EXPECT_EQ(head.encodingLabel, c.label);
    }
}

// A whole file's end is its end: ASCII with a sign last of all is UTF-8, as 文本 converts it. A head
// that ends right after the sign may have cut a run of Chinese characters (£ is 拢 in GBK): the
// reader keeps the caution and shows it as plain text.
TEST(TextHead, ASignLastOfAllIsUtf8InAWholeFileAndUnclearInAHead)
{
    const std::string ascii =
        "The price list was updated this morning. Every item keeps its number, and the shipping "
        "costs are shown beside each one, so that nothing has to be looked up twice. Orders that "
        "arrive before noon leave on the same day; the small parcel costs \xC2\xA3";
    TempDir dir;
    WriteFileBytes(dir / "whole.txt", ascii);
    const TextHead whole = ReadTextHead((dir / "whole.txt").string(), "whole.txt"_t);
    EXPECT_EQ(whole.text, Text::FromUtf8(ascii));
    EXPECT_EQ(whole.encodingLabel, "(UTF-8)"_t);
    WriteFileBytes(dir / "longer.txt", ascii + "\xC2\xA3");
    const TextHead head =
        ReadTextHead((dir / "longer.txt").string(), "longer.txt"_t, static_cast<int64_t>(ascii.size()));
    EXPECT_EQ(head.text, Text::FromBytes(ascii));
    EXPECT_EQ(head.encodingLabel, Text());
}

TEST(PreviewKind, ExtensionListsAreTestedInOrderAgainstTheLowerCasedExtension)
{
    const Text textTypes("txt,log,mp3,TXT2");
    const Text mediaTypes("mp3,wav,avi");
    struct Case {
        const char* name;
        PreviewKind kind;
    };
    for (const Case& c : {Case{"a.txt", PreviewKind::Text}, Case{"A.TXT", PreviewKind::Text},
                          Case{"x.mp3", PreviewKind::Text},  // in both lists: the text reader wins
                          Case{"x.wav", PreviewKind::Media}, Case{"p.TIF", PreviewKind::Picture},
                          Case{"p.jpeg", PreviewKind::Picture}, Case{"a.txt2", PreviewKind::None},
                          Case{"archive", PreviewKind::None}, Case{"dir.d/archive", PreviewKind::None},
                          Case{"a.doc", PreviewKind::None}})
        EXPECT_EQ(ChoosePreviewKind(Text::FromUtf8(c.name), textTypes, mediaTypes), c.kind) << c.name;
}

// What cannot be read says why, as an unprivileged user meets it too: the permission is checked
// by a thread whose file-system user is "nobody" (root's override is dropped with it).
TEST(TextHead, AFileThatCannotBeReadGivesTheReason)
{
    TempDir dir;
    std::filesystem::create_directory(dir / "folder.txt");
    {
        std::ofstream(dir / "locked.txt") << "secret";
    }
    ::chmod((dir / "locked.txt").c_str(), 0);
    EXPECT_EQ(ReadTextHead((dir / "none.txt").string(), "none.txt"_t).readError, "文件或文件夹不存在"_t);
    EXPECT_EQ(ReadTextHead((dir / "folder.txt").string(), "folder.txt"_t).readError, "目标是文件夹"_t);
    TextHead locked;
    std::thread([&] {
        ::setfsuid(65534);
        ::setfsgid(65534);
        locked = ReadTextHead((dir / "locked.txt").string(), "locked.txt"_t);
    }).join();
    EXPECT_EQ(locked.readError, "没有权限"_t);
    EXPECT_TRUE(locked.text.empty());
}
