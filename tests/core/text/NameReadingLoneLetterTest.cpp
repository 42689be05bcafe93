// A letter standing alone in a name that holds ASCII letters is weighed where both readings stand
// so: an Armenian ending joined by a hyphen, a Cyrillic abbreviation after a letter stay UTF-8 beside
// GBK names, while a Chinese character that names often write alone beside ASCII stays GBK there.
#include "core/text/FsNameText.h"

#include <gtest/gtest.h>

TEST(NameReadingLoneLetter, ALetterAloneBesideAsciiLettersIsWeighedWhereBothReadingsStandSo)
{
    // GBK reads them GLib-斋, UTF-8-斩, A 谐, Tab-炸.
    for (const char* name : {"GLib-ի.txt", "UTF-8-ն", "A г.pdf", "Tab-ը"}) {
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
