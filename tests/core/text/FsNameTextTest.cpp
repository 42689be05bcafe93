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
