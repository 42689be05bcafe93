// A letter standing alone in a name that holds ASCII letters is weighed where both readings stand
// so: an Armenian ending joined by a hyphen, a Cyrillic abbreviation after a letter stay UTF-8 beside
// GBK names, while a Chinese character that names often write alone beside ASCII stays GBK there.
// A letter whose GBK reading names seldom hold at all is UTF-8 there whatever its odds.
#include "core/text/FsNameText.h"

#include <gtest/gtest.h>

TEST(NameReadingLoneLetter, ALetterAloneBesideAsciiLettersIsWeighedWhereBothReadingsStandSo)
{
    // GBK reads them GLib-斋, UTF-8-斩, A 谐, Tab-炸, cos 胃: programs of mathematics write θ so.
    for (const char* name : {"GLib-ի.txt", "UTF-8-ն", "A г.pdf", "Tab-ը", "cos θ.svg"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(FsNameFormOf(name, FolderNaming::Gbk), FsNameForm::Utf8);
        EXPECT_EQ(FsNameFormOf(name, FolderNaming::Utf8), FsNameForm::Utf8);
    }
    // Their UTF-8 readings: "WinRAR 64λ.exe", "α-3D", "Becoming С" — letters that stand so less
    // often than these characters do in Chinese names.
    for (const Text& name : {"WinRAR 64位.exe"_t, "伪-3D"_t, "Becoming 小"_t}) {
        SCOPED_TRACE(name.ToUtf8());
        EXPECT_EQ(FsNameText(name.bytes(), nullptr, FolderNaming::Gbk), name);
    }
}

TEST(NameReadingLoneLetter, ALetterAloneAmongAsciiWhoseGbkReadingNamesSeldomHoldIsUtf8)
{
    // A unit's or a variable's letter among ASCII words; GBK reads R1 220 惟, Load_啸, gamma 纬 2.
    for (const char* name : {"R1 220 Ω.txt", "Load_Х.csv", "gamma γ 2.png"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(FsNameFormOf(name, FolderNaming::Gbk), FsNameForm::Utf8);
    }
    // The same places in GBK names of characters that names write (UTF-8 "Linux д.txt", "Office
    // δ.doc"), and a letter standing alone in a name without ASCII letters in its main part.
    for (const Text& name : {"Linux 写.txt"_t, "Office 未.doc"_t, "惟 1.txt"_t}) {
        SCOPED_TRACE(name.ToUtf8());
        EXPECT_EQ(FsNameText(name.bytes(), nullptr, FolderNaming::Gbk), name);
    }
}
