// A living word with a letter of another script in it reads implausibly as a whole; a run of it that
// the foreign letter breaks off is UTF-8 where GBK would read that run as characters names seldom
// hold, and left to the folder where GBK reads it as characters names write.
#include "core/text/FsNameText.h"

#include <gtest/gtest.h>

TEST(NameReadingMixedScriptWord, ARunBrokenOffByALetterOfAnotherScriptIsWeighedByItsGbkReading)
{
    struct Case {
        const char* name;
        Text besideGbk;
    };
    const Case cases[] = {
        // A stress mark typed on a Latin á inside a Cyrillic word, a Serbian ending with a Latin â:
        // GBK reads 袦褍泻谩, 袠胁谩薪芯胁, 褬械蟹懈泻芒, rare characters outside GB2312.
        {"Мукá.pdf", "Мукá.pdf"_t},
        {"Ивáнов.txt", "Ивáнов.txt"_t},
        {"језикâ", "језикâ"_t},
        // The same slip where GBK reads the run as characters names write (小械褉谐, with 小): the
        // folder decides, and a folder of GBK names reads it so.
        {"Сергéй.doc", "小械褉谐茅泄.doc"_t},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FsNameText(c.name, nullptr, FolderNaming::Utf8), Text::FromUtf8(c.name));
        EXPECT_EQ(FsNameText(c.name, nullptr, FolderNaming::Gbk), c.besideGbk);
        EXPECT_EQ(NameReadingWaitsOnFolder(c.name), c.besideGbk != Text::FromUtf8(c.name));
    }
}
