// An expanded path template keeps the real bytes of the row's folders where it begins with them:
// a folder named in GBK is that folder, not a UTF-8 look-alike of its decoded name.
#include "naming/expand/PathTemplate.h"

#include "support/TextPrinting.h"

#include <gtest/gtest.h>

TEST(ExpandedPathBytes, TheRowsFoldersKeepTheirBytes)
{
    const std::string gbk = "\xD6\xD0\xCE\xC4";  // 中文 in GBK
    const RowPath row("/w/中文/a.txt"_t, "/w/" + gbk + "/a.txt");
    struct Case {
        Text expanded;
        std::string bytes;
    };
    const Case cases[] = {
        {"/w/中文/sorted"_t, "/w/" + gbk + "/sorted"},
        {"/w/中文/a.txt"_t, "/w/" + gbk + "/a.txt"},
        {"/w/中文/a.txt/x"_t, "/w/" + gbk + "/a.txt/x"},
        {"/w/中文"_t, "/w/" + gbk},
        {"/w/中文/新/名"_t, "/w/" + gbk + "/新/名"},
        // Not the row's folder: the text in UTF-8.
        {"/w/中文x/sorted"_t, "/w/中文x/sorted"},
        {"/w/其他"_t, "/w/其他"},
        {"/elsewhere/中文"_t, "/elsewhere/中文"},
        {"sorted/中文"_t, "sorted/中文"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExpandedPathBytes(c.expanded, row), c.bytes) << c.expanded.ToUtf8();
    // A row whose text is its bytes has nothing to keep.
    EXPECT_EQ(ExpandedPathBytes("/w/中文/sorted"_t, RowPath("/w/中文/a.txt"_t)), "/w/中文/sorted");
}
