// Which files a plain replacement edits as UTF-8 bytes: a file taken for UTF-8 by mistake would
// get UTF-8 text written into GBK bytes.

#include "batch/columns/Utf8FileReplace.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8FileReplace, OnlyFilesReadAsUtf8QualifyAndTheMarkIsNotSearched)
{
    struct Case {
        const char* what;
        std::string bytes;
        bool qualifies;
    };
    const Case cases[] = {
        {"UTF-8 without a mark", "中 x", true},
        {"a mark and ASCII",
         "\xEF\xBB\xBF"
         "a x",
         true},
        {"plain ASCII (written back as GBK)", "a x", false},
        {"GBK", "\xD6\xD0 x", false},
        {"overlong slash", "\xC0\xAF x", false},
        {"surrogate", "\xED\xA0\x80 x", false},
        {"past U+10FFFF", "\xF4\x90\x80\x80 x", false},
        {"cut character at the end", "x \xE4\xB8", false},
        {"a mark and GBK", "\xEF\xBB\xBF\xD6\xD0 x", false},
    };
    std::string out;
    for (const Case& c : cases) {
        const auto replaced = ReplaceInUtf8File(c.bytes, "x", "y", 0, out);
        ASSERT_EQ(replaced.has_value(), c.qualifies) << c.what;
        if (c.qualifies) {
            EXPECT_EQ(*replaced, 1) << c.what;
            EXPECT_EQ(out, c.bytes.substr(0, c.bytes.size() - 1) + "y") << c.what;
        }
    }
    const auto mark = ReplaceInUtf8File(
        "\xEF\xBB\xBF"
        "中",
        "\xEF\xBB\xBF", "y", 0, out);
    ASSERT_TRUE(mark.has_value());
    EXPECT_EQ(*mark, 0);
    EXPECT_EQ(ReplaceInUtf8File("中中中", "中", "文", 2, out), 2);
    EXPECT_EQ(out, "文文中");
}

}  // namespace
