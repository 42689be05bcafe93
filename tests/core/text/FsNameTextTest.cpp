// The Text of names and paths that the file system holds: UTF-8, GBK bytes read as GB18030, and
// bytes that are neither.
#include "core/text/FsNameText.h"

#include "support/TextPrinting.h"

#include <gtest/gtest.h>

TEST(FsNameText, ReadsUtf8ThenGb18030ThenShowsQuestionMarks)
{
    struct Case {
        std::string bytes;
        Text text;
        FsNameForm form;
        bool exact;
    };
    const Case cases[] = {
        {"plain.txt", Text("plain.txt"), FsNameForm::Utf8, true},
        {"测试 😀.txt", "测试 😀.txt"_t, FsNameForm::Utf8, true},
        {"\xB2\xE2\xCA\xD4.txt", "测试.txt"_t, FsNameForm::Gb18030, false},  // GBK bytes
        {"\x94\x39\xFC\x36.txt", "😀.txt"_t, FsNameForm::Gb18030, false},     // four GB18030 bytes
        {"\xB2\xE2\xFF.txt", Text("???.txt"), FsNameForm::Lossy, false},
        {"caf\xE9.txt", Text("caf?.txt"), FsNameForm::Lossy, false},  // Latin-1 before a dot
    };
    for (const Case& c : cases) {
        bool exact = !c.exact;
        EXPECT_EQ(FsNameText(c.bytes, &exact), c.text) << testing::PrintToString(c.bytes);
        EXPECT_EQ(exact, c.exact) << testing::PrintToString(c.bytes);
        EXPECT_EQ(FsNameFormOf(c.bytes), c.form) << testing::PrintToString(c.bytes);
        EXPECT_EQ(FsNameNote(c.bytes).empty(), c.form == FsNameForm::Utf8) << testing::PrintToString(c.bytes);
    }
}

TEST(FsNameText, PathsAreReadNameByName)
{
    // A GBK folder inside UTF-8 folders: read as one run, the UTF-8 bytes would turn to GB18030
    // mojibake too.
    EXPECT_EQ(FsPathText("/home/中文/\xB2\xE2\xCA\xD4/a.txt"), "/home/中文/测试/a.txt"_t);
    EXPECT_EQ(FsPathText("/home/中文"), "/home/中文"_t);
    EXPECT_EQ(FsPathText("/"), Text("/"));
    EXPECT_EQ(FsPathText("/a\xFF/b"), Text("/a?/b"));
}

TEST(FsNameText, AFolderWithGbkNamesReadsItsOtherNamesAsGbkToo)
{
    const std::string unknownGbk = "\xCE\xB4\xD6\xAA.mp3";  // 未知.mp3 in GBK: valid UTF-8 too ("δ֪.mp3")
    const std::string floorGbk = "\xC2\xA5.txt";            // 楼.txt in GBK: "¥.txt" as UTF-8
    const std::string testGbk = "\xB2\xE2\xCA\xD4.txt";     // 测试.txt in GBK: not UTF-8

    // Only a name that is GBK and not UTF-8 makes a GBK folder.
    struct Folder {
        const char* label;
        std::vector<std::string> names;
        FolderNaming naming;
    };
    const Folder folders[] = {
        {"GBK names beside one that is not UTF-8",
         {"a.txt", unknownGbk, floorGbk, testGbk},
         FolderNaming::Gbk},
        {"GBK names that all read as UTF-8", {unknownGbk, floorGbk}, FolderNaming::Utf8},
        {"UTF-8 and unreadable names", {"café.txt", "中文.txt", "caf\xE9\xFF"}, FolderNaming::Utf8},
    };
    for (const Folder& folder : folders) {
        FolderNamingScan scan;
        for (const std::string& name : folder.names)
            scan.Add(name);
        EXPECT_EQ(scan.Result(), folder.naming) << folder.label;
    }

    struct Case {
        std::string bytes;
        FolderNaming naming;
        Text text;
        FsNameForm form;
    };
    const Case cases[] = {
        {unknownGbk, FolderNaming::Gbk, "未知.mp3"_t, FsNameForm::Gb18030},
        {floorGbk, FolderNaming::Gbk, "楼.txt"_t, FsNameForm::Gb18030},
        {testGbk, FolderNaming::Gbk, "测试.txt"_t, FsNameForm::Gb18030},
        // Chinese in UTF-8 reads as GBK too, but GBK bytes seldom read as such UTF-8: it stays.
        {"中文.txt", FolderNaming::Gbk, "中文.txt"_t, FsNameForm::Utf8},
        {"plain.txt", FolderNaming::Gbk, Text("plain.txt"), FsNameForm::Utf8},
        // Alone, a name that reads as UTF-8 is UTF-8.
        {unknownGbk, FolderNaming::Utf8, "δ֪.mp3"_t, FsNameForm::Utf8},
        {"café.txt", FolderNaming::Utf8, "café.txt"_t, FsNameForm::Utf8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        bool exact = true;
        EXPECT_EQ(FsNameText(c.bytes, &exact, c.naming), c.text);
        EXPECT_EQ(exact, c.form == FsNameForm::Utf8);
        EXPECT_EQ(FsNameFormOf(c.bytes, c.naming), c.form);
        EXPECT_EQ(FsNameNote(c.bytes, c.naming),
                  c.form == FsNameForm::Utf8 ? Text() : "名称编码：GB18030（不是 UTF-8）"_t);
    }
}
